#include "DbTest.h"

#include "platform/ui/ScreenRegistry.h"
#include "shell/AllScreens.h"
#include "trade/ScreenConfig.h"
#include "trade/TradeDocumentScreen.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QMap>

namespace orvex::test {
namespace {

// The Alt letter of a caption, or none.
QChar accessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i;   // "&&" is a plain ampersand
    }
    return {};
}

class TradeAccessKeysTest : public DbTest {};

// Two captions on one screen with the same Alt letter make the letter only
// move the focus between them: a button's access key would then not press it.
TEST_P(TradeAccessKeysTest, NoTwoCaptionsOfATradeScreenShareAnAccessKey)
{
    ui::ScreenRegistry registry;
    shell::registerAllScreens(registry);
    const std::vector<QString> screens = trade::registeredScreenConfigs();
    ASSERT_FALSE(screens.empty());
    for (const QString& name : screens) {
        trade::TradeDocumentScreen screen(db(), trade::screenConfig(name));
        QMap<QChar, QStringList> owners;
        for (const QLabel* label : screen.findChildren<QLabel*>()) {
            if (label->buddy() && !accessKey(label->text()).isNull())
                owners[accessKey(label->text())] << label->text();
        }
        for (const QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
            if (!accessKey(button->text()).isNull())
                owners[accessKey(button->text())] << button->text();
        }
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << name.toStdString() << ": Alt+" << QString(it.key()).toStdString()
                                            << " on " << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

ORVEX_DB_TEST(TradeAccessKeysTest);

} // namespace
} // namespace orvex::test

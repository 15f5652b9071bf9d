#pragma once

// A report screen opened by its menu key through the rights gate and driven
// by keys only, headless.
#include "ReportFixture.h"
#include "ScreenDriver.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportScreen.h"
#include "reports/ReportScreens.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace orvex::test {

// The print-to-PDF folder for a test's length.
class ReportPrintFolder {
public:
    ReportPrintFolder() : m_saved(qgetenv("ORVEX_PRINT_TO_PDF_DIR"))
    {
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_dir.path().toUtf8());
    }
    ~ReportPrintFolder() { qputenv("ORVEX_PRINT_TO_PDF_DIR", m_saved); }
    QStringList files() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QByteArray m_saved;
    QTemporaryDir m_dir;
};

class ReportKeyboardTest : public ReportTest, protected ScreenDriver {
protected:
    ReportKeyboardTest() : ScreenDriver([this] { return m_screen.data(); }) {}

    // The menu keys the login may open, with every right.
    void signIn(const QStringList& menuKeys)
    {
        QHash<QString, QChar> letters;
        for (const QString& key : menuKeys)
            letters.insert(key, QLatin1Char('E'));
        signInWithLetters(db(), letters);
    }
    void SetUp() override
    {
        ReportTest::SetUp();
        if (IsSkipped())
            return;
        db::setProcessConnection(&db());
        reports::registerReportScreens(m_registry);
    }
    void TearDown() override
    {
        delete m_screen.data();
        db::setProcessConnection(nullptr);
        ReportTest::TearDown();
    }

    bool open(const QString& menuKey)
    {
        QWidget* screen = m_registry.create(menuKey);
        if (!screen)
            return false;
        m_screen = qobject_cast<reports::ReportScreen*>(screen);
        m_screen->resize(1200, 800);
        m_screen->show();
        m_screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.data()));
        return true;
    }

    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? ui::controlOf(w)->objectName() : QString();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods);
    }
    void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // An access key: the button clicks a moment later, as it shows pressed.
    void alt(int k)
    {
        key(k, Qt::AltModifier);
        QTest::qWait(150);
    }
    void tabTo(const QString& name)
    {
        for (int i = 0; i < 40 && focused() != name; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }

    ui::ScreenRegistry m_registry;
    QPointer<reports::ReportScreen> m_screen;
};

} // namespace orvex::test

#include "NumberFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvex::ui {

namespace {

// Digits with at most one point, and at least one digit.
bool readsAsNumber(const QString& text)
{
    bool point = false;
    bool digit = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

class KeyFilter final : public QObject {
public:
    KeyFilter(QLineEdit* box, NumberFilter filter) : QObject(box), m_box(box), m_filter(filter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+V and the other editing shortcuts type nothing themselves.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        return !acceptsKey(m_filter, m_box->text(), key->text());
    }

private:
    QLineEdit* m_box;
    NumberFilter m_filter;
};

} // namespace

bool acceptsKey(NumberFilter filter, const QString& text, const QString& keyText)
{
    if (filter == NumberFilter::None || keyText.isEmpty() || !keyText.at(0).isPrint())
        return true;
    static const QString refused = QStringLiteral(" +,-$");
    if (refused.contains(keyText.at(0)))
        return false;
    if (filter == NumberFilter::PointTolerant && keyText == QStringLiteral("."))
        return true;
    if (filter == NumberFilter::Digits)
        return keyText.at(0) >= QLatin1Char('0') && keyText.at(0) <= QLatin1Char('9');
    return readsAsNumber(text + keyText);
}

void installNumberFilter(QLineEdit* box, NumberFilter filter)
{
    if (box && filter != NumberFilter::None)
        box->installEventFilter(new KeyFilter(box, filter));
}

} // namespace orvex::ui

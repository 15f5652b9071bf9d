/*
 * A right-to-left text box that passes each plain printable key through its key map and inserts
 * the mapped character itself. Keys the map leaves unchanged, and all keys when there is no map,
 * take the ordinary line edit path.
 */
#include "UrduLineEdit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>

namespace orvex::ui {

UrduLineEdit::UrduLineEdit(QWidget* parent, KeyMap keyMap) : QLineEdit(parent), m_keyMap(std::move(keyMap))
{
    setLayoutDirection(Qt::RightToLeft);
    // Absolute: right-to-left text would otherwise turn "right" into the left edge.
    setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    // A 10 point font becomes 15 point. A font sized in pixels reports no positive point size, so
    // 14 is used.
    setFont(urduFont(font().pointSizeF() > 0 ? font().pointSizeF() * 1.5 : 14));
}

QString UrduLineEdit::nastaliqFamily()
{
    // Looked up once per run. The order of the names is the order of preference, and the family is
    // returned as the system spells it.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* wanted : {"Alvi Nastaleeq", "Jameel Noori Nastaleeq", "Noto Nastaliq Urdu", "Nafees Nastaleeq",
                                   "Urdu Typesetting"}) {
            const QString name = QString::fromLatin1(wanted);
            for (const QString& f : installed) {
                if (f.compare(name, Qt::CaseInsensitive) == 0)
                    return f;
            }
        }
        return QString();
    }();
    return family;
}

QFont UrduLineEdit::urduFont(qreal pointSize)
{
    QFont font = QApplication::font();
    const QString family = nastaliqFamily();
    if (!family.isEmpty())
        font.setFamily(family);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

void UrduLineEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Shift is left out because upper and lower case letters can map differently.
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_keyMap && plainKey && text.size() == 1 && text.at(0).isPrint()) {
        const char32_t typed = text.at(0).unicode();
        const char32_t mapped = m_keyMap(typed);
        if (mapped == 0) {
            event->accept();
            return;
        }
        if (mapped != typed) {
            // insert() would change even a read-only box, so that is checked here; the key counts
            // as used either way.
            if (!isReadOnly())
                insert(QString::fromUcs4(&mapped, 1));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace orvex::ui

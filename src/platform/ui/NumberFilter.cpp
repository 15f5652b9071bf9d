/*
 * Restricts what goes into a QLineEdit meant for numbers by judging it beforehand.
 * installNumberFilter hangs a KeyFilter on the box: typed keys are put to acceptsKey, while pastes
 * from the keyboard, the context menu and the middle button go through pastedPart, which asks
 * acceptsKey about one character after another. A true answer from eventFilter stops the event, so
 * a refused key does not reach the box.
 */
#include "NumberFilter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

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

// The box is the filter's parent, so the filter is deleted with it and needs no other owner.
class KeyFilter final : public QObject {
public:
    KeyFilter(QLineEdit* box, NumberFilter filter) : QObject(box), m_box(box), m_filter(filter)
    {
        // A dropped text would go in unread.
        box->setAcceptDrops(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        // The window system's selection, pasted by the middle button.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            // The selection is dropped first, so the text goes in at the cursor instead of
            // replacing what is selected.
            if (!m_box->isReadOnly()) {
                m_box->deselect();
                paste(QClipboard::Selection);
            }
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            if (!m_box->isReadOnly())
                paste();
            return true;
        }
        // Copy, cut, undo and the other editing shortcuts type nothing themselves.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        return !acceptsKey(m_filter, m_box->text(), key->text());
    }

private:
    void paste(QClipboard::Mode mode = QClipboard::Clipboard)
    {
        const QString typed =
            pastedPart(m_filter, textWithoutSelection(), QGuiApplication::clipboard()->text(mode));
        // insert deletes the selected text before it puts anything in, so an empty part must not
        // reach it: a paste that is refused whole leaves the box as it was.
        if (!typed.isEmpty())
            m_box->insert(typed);
    }

    QString textWithoutSelection() const
    {
        // With "12.5" in the box and ".5" selected this gives "12", so a pasted ".75" may bring
        // its own point and the box ends with "12.75".
        QString text = m_box->text();
        if (m_box->hasSelectedText())
            text.remove(m_box->selectionStart(), m_box->selectedText().size());
        return text;
    }

    static QAction* pasteAction(const QMenu* menu)
    {
        // The label may carry its shortcut after a tab, so the part before the tab is what is
        // compared with the translated caption.
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions())
            if (action->objectName() == u"edit-paste" || action->text().section(QLatin1Char('\t'), 0, 0) == paste)
                return action;
        return nullptr;
    }

    // The box's own menu, its Paste going through the same reading.
    void showMenu(const QPoint& at)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        // popup returns while the menu is still open, so the menu deletes itself on closing, and
        // the new action, its child, goes with it.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* standard = pasteAction(menu)) {
            auto* paste = new QAction(standard->text(), menu);
            paste->setShortcut(standard->shortcut());
            paste->setEnabled(standard->isEnabled());
            connect(paste, &QAction::triggered, this, [this] { this->paste(); });
            menu->insertAction(standard, paste);
            menu->removeAction(standard);
        }
        menu->popup(at);
    }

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
    // Digits that follow are still judged by the whole text: after "1.." a "5" is refused, as two
    // points do not read as a number.
    if (filter == NumberFilter::PointTolerant && keyText == QStringLiteral("."))
        return true;
    if (filter == NumberFilter::Digits)
        return keyText.at(0) >= QLatin1Char('0') && keyText.at(0) <= QLatin1Char('9');
    return readsAsNumber(text + keyText);
}

QString pastedPart(NumberFilter filter, const QString& text, const QString& pasted)
{
    // Into an empty box Strict takes nothing of ".5", because "." alone is refused and reading
    // stops there; PointTolerant takes both characters.
    QString taken;
    for (const QChar c : pasted.trimmed()) {
        // A pasted second point would end the number the box is read as.
        const bool secondPoint = c == QLatin1Char('.') && (text + taken).contains(QLatin1Char('.'));
        if (secondPoint || !acceptsKey(filter, text + taken, QString(c)))
            break;
        taken += c;
    }
    return taken;
}

void installNumberFilter(QLineEdit* box, NumberFilter filter)
{
    // A second call adds another filter and leaves the first in place, so a key must then pass
    // both.
    if (box && filter != NumberFilter::None)
        box->installEventFilter(new KeyFilter(box, filter));
}

} // namespace orvex::ui

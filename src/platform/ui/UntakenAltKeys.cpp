#include "UntakenAltKeys.h"

#include "platform/ui/FormHelpers.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace orvex::ui {

namespace {

// The X11 modifier bit that the keyboard maps to ISO_Level3_Shift (AltGr).
constexpr quint32 kX11LevelThree = 0x80;

bool isAltGr(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods & Qt::GroupSwitchModifier)
        return true;
    // Some window systems report AltGr as Ctrl+Alt.
    if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier))
        return true;
    return QGuiApplication::platformName() == u"xcb" && (key->nativeModifiers() & kX11LevelThree);
}

bool isLetterOrDigitKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return true;
    // A letter of another layout's script.
    return key > 0x7f && key <= 0xffff && QChar(char16_t(key)).isLetterOrNumber();
}

// The controls that type a key's text.
class UntakenAltKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !typesText(receiver))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isUntakenAltKey(key))
            return false;
        // Not taken here: the key goes on to the parents, as a key the
        // control has no use for.
        key->ignore();
        return true;
    }
};

} // namespace

bool isUntakenAltKey(const QKeyEvent* key)
{
    if (!(key->modifiers() & Qt::AltModifier) || isAltGr(key) || !isLetterOrDigitKey(key->key()))
        return false;
    // A text other than the key's own character is what the keyboard types
    // on a higher level of the key: AltGr that came as Alt.
    const QString text = key->text();
    return text.size() != 1 || text.at(0).toLower() == QChar(char16_t(key->key())).toLower();
}

QObject* makeUntakenAltKeysFilter(QObject* owner) { return new UntakenAltKeys(owner); }

} // namespace orvex::ui

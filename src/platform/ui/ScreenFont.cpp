#include "ScreenFont.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace orvex::ui {

namespace {

const QString kFamily = QStringLiteral("Noto Sans");
constexpr qreal kPointSize = 9;
// Below this a stand-in face is not made smaller: it is the least size a
// clerk reads all day.
constexpr qreal kLeastPointSize = 7;
constexpr qreal kStep = 0.25;

// What the layouts are measured in: Noto Sans's advances and line of some
// texts, in units of its em.
struct Measure {
    QString text;
    qreal ems;
};
const Measure kWidths[] = {
    {QStringLiteral("0123456789"), 5.720},                 // figures, and the boxes sized by them
    {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 13.782}, // captions and names
    {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 16.496},
    {QStringLiteral(" .,:/#&-()"), 3.736},                  // the captions' signs
};
constexpr qreal kLineEms = 1.362;   // ascent and descent

// Whether a face at this size is no wider, and its line no higher, than Noto
// Sans at the screens' size: what fits in Noto Sans fits in it.
bool fitsAsNoto(const QFont& font, qreal notoPixels)
{
    const QFontMetricsF metrics(font);
    for (const Measure& m : kWidths) {
        if (metrics.horizontalAdvance(m.text) > m.ems * notoPixels)
            return false;
    }
    return metrics.ascent() + metrics.descent() <= kLineEms * notoPixels;
}

} // namespace

QFont screenFont()
{
    QFont font(kFamily);
    font.setPointSizeF(kPointSize);
    // Where the family is missing, the nearest sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    if (QFontInfo(font).family() == kFamily)
        return font;
    // The stand-in takes the largest size at which it fits where Noto Sans
    // does: the screens' boxes and captions are sized for Noto Sans's texts.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal notoPixels = kPointSize * (screen ? screen->logicalDotsPerInchY() : 96) / 72;
    for (qreal size = kPointSize; size > kLeastPointSize; size -= kStep) {
        font.setPointSizeF(size);
        if (fitsAsNoto(font, notoPixels))
            return font;
    }
    font.setPointSizeF(kLeastPointSize);
    return font;
}

qreal screenPoints(qreal notoPoints)
{
    static const qreal scale = screenFont().pointSizeF() / kPointSize;
    return notoPoints * scale;
}

void useScreenFont()
{
    // Class fonts a desktop theme gives (labels, buttons, lists, menus) go
    // too: every screen is measured in the one font.
    QApplication::setFont(screenFont());
}

} // namespace orvex::ui

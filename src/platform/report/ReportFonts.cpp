#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace orvex::report {

namespace {

// A paint device of 72 dots per inch: metrics measured on it are in points.
const QImage& pointDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72.0 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Metrics per style, kept: a long report measures many thousands of texts.
// Reports are laid out on the user-interface thread only. The cache is never
// destroyed: font metrics must not outlive the application object's fonts.
const QFontMetricsF& metricsOf(const TextStyle& style)
{
    using Key = std::tuple<double, bool, bool, bool, bool>;
    static auto* cache = new std::map<Key, QFontMetricsF>;
    const Key key{style.size, style.bold, style.italic, style.underline, style.urdu};
    auto found = cache->find(key);
    if (found == cache->end())
        found = cache->emplace(key, QFontMetricsF(reportFont(style), &pointDevice())).first;
    return found->second;
}

// Texts are measured ten times larger: at one dot per point a font's size
// would be rounded to a whole point and every letter's advance with it.
constexpr double kMagnification = 10;

const QFontMetricsF& magnifiedMetrics(const TextStyle& style)
{
    TextStyle large = style;
    large.size = style.size * kMagnification;
    return metricsOf(large);
}

// A text whose letters' advances add up to this share of a width fits it
// whatever its kerning.
constexpr double kRoomForKerning = 0.9;

using Advances = std::array<double, 256>;

// The advances of the printable Latin-1 letters in the style.
const Advances& advancesOf(const TextStyle& style)
{
    using Key = std::tuple<double, bool, bool, bool, bool>;
    static auto* cache = new std::map<Key, Advances>;
    const Key key{style.size, style.bold, style.italic, style.underline, style.urdu};
    auto found = cache->find(key);
    if (found == cache->end()) {
        Advances advances{};
        const QFontMetricsF& metrics = magnifiedMetrics(style);
        for (int code = 32; code < 256; ++code)
            advances[std::size_t(code)] = metrics.horizontalAdvance(QChar(code)) / kMagnification;
        found = cache->emplace(key, advances).first;
    }
    return found->second;
}

// The width of a one-line text of printable Latin-1 letters from their own
// advances, without shaping it; nothing for other texts. Kerning may make the real
// width a little smaller or larger.
std::optional<double> letterAdvanceSum(const QString& text, const TextStyle& style)
{
    const Advances& advances = advancesOf(style);
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 255)
            return std::nullopt;
        sum += advances[c.unicode()];
    }
    return sum;
}

} // namespace

QFont reportFont(const TextStyle& style)
{
    QFont font;
    if (style.urdu)
        font.setFamilies({QStringLiteral("Noto Nastaliq Urdu"), QStringLiteral("Noto Naskh Arabic"),
                          QStringLiteral("DejaVu Sans")});
    else
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Noto Sans")});
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStyleHint(QFont::SansSerif);
    // Unhinted outlines keep their true widths at every size and zoom, so
    // that what was measured in points is what is drawn on any device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textHeight(const QString& text, const TextStyle& style, double width, double hangingIndent)
{
    const QFontMetricsF& metrics = magnifiedMetrics(style);
    const std::optional<double> quick = letterAdvanceSum(text, style);
    if (quick && *quick <= width * kRoomForKerning)
        return metrics.height() / kMagnification;   // one line
    if (hangingIndent > 0) {
        TextStyle large = style;
        large.size = style.size * kMagnification;
        QTextLayout layout(withLineSeparators(text), reportFont(large), &pointDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        const double height = layoutHangingLines(layout, width * kMagnification, hangingIndent * kMagnification);
        return std::max(height, metrics.height()) / kMagnification;
    }
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, width * kMagnification, 1e7), Qt::TextWordWrap, text);
    return std::max(bounds.height(), metrics.height()) / kMagnification;
}

QString withLineSeparators(const QString& text)
{
    QString laid = text;
    laid.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return laid;
}

double leadingBlankWidth(const QString& text, const TextStyle& style)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
        ++blanks;
    if (blanks == 0 || blanks == text.size())
        return 0;
    return textWidth(text.left(blanks), style);
}

double layoutHangingLines(QTextLayout& layout, double width, double hangingIndent)
{
    double top = 0;
    bool first = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const double indent = first ? 0 : std::min(hangingIndent, width / 2);
        line.setLineWidth(width - indent);
        line.setPosition(QPointF(indent, top));
        top += line.height();
        first = false;
    }
    layout.endLayout();
    return top;
}

double lineHeight(const TextStyle& style)
{
    return magnifiedMetrics(style).height() / kMagnification;
}

double textAscent(const TextStyle& style)
{
    return magnifiedMetrics(style).ascent() / kMagnification;
}

double textWidth(const QString& text, const TextStyle& style)
{
    // A long report measures the same texts over and over (a party's name on
    // every one of its invoices), and shaping a text is dear: each width is
    // kept, up to a bound, by style.
    using Key = std::tuple<double, bool, bool, bool, bool>;
    static auto* cache = new std::map<Key, QHash<QString, double>>;
    QHash<QString, double>& widths = (*cache)[Key{style.size, style.bold, style.italic, style.underline, style.urdu}];
    if (const auto found = widths.constFind(text); found != widths.cend())
        return *found;
    constexpr qsizetype kWidthsKept = 50000;
    if (widths.size() >= kWidthsKept)
        widths.clear();
    const double width = magnifiedMetrics(style).horizontalAdvance(text) / kMagnification;
    widths.insert(text, width);
    return width;
}

TextStyle fittedStyle(const QString& text, const TextStyle& style, double width)
{
    constexpr double kSmallestShare = 0.5;
    // Screen fonts at small sizes come out a little wider than measured.
    constexpr double kRoomForHinting = 0.97;
    // Most texts fit with room to spare: those are not shaped.
    const std::optional<double> quick = letterAdvanceSum(text, style);
    if (quick && *quick <= width * kRoomForKerning)
        return style;
    const double needed = textWidth(text, style);
    if (needed <= width || needed <= 0 || width <= 0)
        return style;
    TextStyle fitted = style;
    const double share = width * kRoomForHinting / needed;
    fitted.size = std::max(style.size * kSmallestShare, std::floor(style.size * share * 10) / 10);
    return fitted;
}

bool numberTextSurelyFits(int characters, const TextStyle& style, double width)
{
    const Advances& advances = advancesOf(style);
    double widest = 0;
    for (const char c : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ',', '.', '-'})
        widest = std::max(widest, advances[std::size_t(c)]);
    return characters * widest <= width * kRoomForKerning;
}

} // namespace orvex::report

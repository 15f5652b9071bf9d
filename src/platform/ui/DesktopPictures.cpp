/*
 * Draws the background pictures in code, keeps them in one list and shows them behind screens. The
 * first call of desktopPictures() draws each entry of its table; setBackgroundPicture() looks a
 * key up there and hands the pixmap to a BackgroundPainter, a child object of the screen that
 * filters its paint events. The key is also stored as a property of the screen, where
 * backgroundPictureKey() reads it back. Pixmaps need the application object, so it must exist
 * before the first call.
 */
#include "DesktopPictures.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWidget>

namespace orvex::ui {

namespace {

const char* const kKeyProperty = "backgroundPictureKey";

struct PictureLook {
    const char* key;
    int width;
    int height;
    int hue;   // 0-359
};

// Light washes of one hue with soft waves in the lower corner: labels in
// black stay readable on every part of them.
QPixmap drawPicture(const PictureLook& look)
{
    QImage image(look.width, look.height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient wash(0, 0, look.width, look.height);
    wash.setColorAt(0, QColor::fromHsl(look.hue, 90, 247));
    wash.setColorAt(0.55, QColor::fromHsl(look.hue, 110, 236));
    wash.setColorAt(1, QColor::fromHsl(look.hue, 120, 222));
    // A new QImage has uninitialised pixels; this opaque fill over the whole rectangle gives each
    // one a value before the translucent layers blend with it.
    painter.fillRect(image.rect(), wash);

    QRadialGradient glow(look.width * 0.2, look.height * 0.15, look.width * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);

    painter.setPen(Qt::NoPen);
    for (int wave = 0; wave < 4; ++wave) {
        // For a height of 320 the four waves end 57.6, 80, 102.4 and 124.8 pixels above the bottom
        // at the right edge.
        const double lift = look.height * (0.18 + 0.07 * wave);
        QPainterPath path;
        path.moveTo(0, look.height);
        path.lineTo(0, look.height - lift * 0.4);
        path.cubicTo(look.width * 0.3, look.height - lift * 1.4, look.width * 0.6, look.height - lift * 0.2,
                     look.width, look.height - lift);
        path.lineTo(look.width, look.height);
        path.closeSubpath();
        // The remainder keeps the hue within the 0-359 that fromHsl() accepts: a hue of 340 would
        // give 340, 352, 4 and 16.
        painter.setBrush(QColor::fromHsl((look.hue + 12 * wave) % 360, 120, 200 - 8 * wave, 34));
        painter.drawPath(path);
    }

    // A fine pattern of dots over the upper part.
    painter.setBrush(QColor::fromHsl(look.hue, 80, 190, 40));
    for (int y = 12; y < look.height / 2; y += 18) {
        // Every other row starts 9 pixels further in, half a step: the row at y = 12 starts at x =
        // 12, the one at y = 30 at x = 21.
        for (int x = 12 + (y / 18 % 2) * 9; x < look.width; x += 18)
            painter.drawEllipse(QPointF(x, y), 1.1, 1.1);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

// Paints the picture under the screen's own painting, stretched to its size.
class BackgroundPainter final : public QObject {
public:
    BackgroundPainter(QWidget* screen, QPixmap picture) : QObject(screen), m_screen(screen), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("backgroundPicture"));
        screen->installEventFilter(this);
        screen->update();
    }

    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        // The paint step compares sizes only, so without this a screen of unchanged size would go
        // on showing the old picture.
        m_scaled = QPixmap();
        m_screen->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_screen && event->type() == QEvent::Paint && !m_picture.isNull()) {
            if (m_scaled.size() != m_screen->size())
                m_scaled = m_picture.scaled(m_screen->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter painter(m_screen);
            painter.drawPixmap(0, 0, m_scaled);
        }
        // The event goes on to the screen, which paints over the picture. The painter above has
        // ended with its block by then, as a widget takes one active painter at a time.
        return false;
    }

private:
    QWidget* m_screen;
    QPixmap m_picture;
    QPixmap m_scaled;
};

} // namespace

void PictureList::add(const QString& key, const QPixmap& picture)
{
    // Adding a key again replaces its picture but keeps its place in the order.
    if (!m_pictures.contains(key))
        m_keys << key;
    m_pictures.insert(key, picture);
}

PictureList& desktopPictures()
{
    // The list is never deleted, so its pixmaps are not destroyed at exit after the application
    // object has gone.
    static PictureList* list = [] {
        static const PictureLook looks[] = {
            {"formGraphicsSmall", 480, 320, 190},  {"formGraphicsLarge2", 960, 680, 28},
            {"formGraphicsLarge", 900, 640, 230},  {"formGraphicsMedium2", 680, 460, 160},
            {"formGraphicsMedium", 640, 480, 210}, {"formGraphicsMedium3", 620, 540, 260},
            {"reportGraphics", 1024, 720, 205},
        };
        auto* made = new PictureList(QStringLiteral("img_Desktop"));
        for (const PictureLook& look : looks)
            made->add(QString::fromLatin1(look.key), drawPicture(look));
        return made;
    }();
    return *list;
}

bool setBackgroundPicture(QWidget* screen, const QString& key)
{
    if (!screen)
        return false;
    const QPixmap picture = desktopPictures().picture(key);
    if (picture.isNull())
        return false;
    // The name must match the one BackgroundPainter gives itself. Searching direct children only
    // keeps the painter of a nested screen from being taken for this one's.
    auto* painter = dynamic_cast<BackgroundPainter*>(
        screen->findChild<QObject*>(QStringLiteral("backgroundPicture"), Qt::FindDirectChildrenOnly));
    if (painter)
        painter->setPicture(picture);
    else
        new BackgroundPainter(screen, picture);
    screen->setProperty(kKeyProperty, key);
    return true;
}

QString backgroundPictureKey(const QWidget* screen)
{
    return screen ? screen->property(kKeyProperty).toString() : QString();
}

} // namespace orvex::ui

#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QWidget;

namespace orvex::ui {

// Pictures by key, as a window keeps them for its screens.
class PictureList {
public:
    explicit PictureList(QString name = {}) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    void add(const QString& key, const QPixmap& picture);
    bool contains(const QString& key) const { return m_pictures.contains(key); }
    // A null picture when the key has none.
    QPixmap picture(const QString& key) const { return m_pictures.value(key); }
    // In the order added.
    const QStringList& keys() const { return m_keys; }

private:
    QString m_name;
    QStringList m_keys;
    QHash<QString, QPixmap> m_pictures;
};

// The main window's picture list "img_Desktop": the background pictures that
// screens put behind their controls, under the keys "formGraphicsSmall",
// "formGraphicsMedium", "formGraphicsMedium2", "formGraphicsMedium3",
// "formGraphicsLarge", "formGraphicsLarge2" and "reportGraphics". The
// program draws them itself on first use.
PictureList& desktopPictures();

// Shows the picture of img_Desktop under the key behind the screen's
// controls, stretched over the whole screen. A key the list does not hold
// leaves the screen plain and answers false.
bool setBackgroundPicture(QWidget* screen, const QString& key);
// The key of the picture behind the screen; empty when it has none.
QString backgroundPictureKey(const QWidget* screen);

} // namespace orvex::ui

#include "CaptionNames.h"

#include "platform/ui/FormHelpers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace orvex::ui {

namespace {

// An editor inside another box (a combo's line edit, a spin box's) is named by its box.
bool insideAnotherBox(const QWidget* widget)
{
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// The box an item of a layout holds: the widget itself, or the first box of
// a layout of controls side by side.
QWidget* boxOf(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget())
        return isInputBox(w) ? w : nullptr;
    if (QLayout* inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i) {
            if (QWidget* w = inner->itemAt(i)->widget()) {
                if (isInputBox(w))
                    return w;
                if (!qobject_cast<QLabel*>(w))
                    continue;
                return nullptr;   // another caption starts: the box is not this one's
            }
        }
    }
    return nullptr;
}

QLabel* captionOf(QLayoutItem* item)
{
    auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label && !captionName(label->text()).isEmpty() ? label : nullptr;
}

bool tiedElsewhere(const QWidget* box)
{
    return !box->accessibleName().isEmpty();
}

void tieIfFree(QLabel* label, QWidget* box)
{
    if (label && box && !tiedElsewhere(box))
        tieCaption(label, box);
}

void nameIfUnnamed(QWidget* box, const QLabel* caption)
{
    if (box->accessibleName().isEmpty())
        nameBox(box, captionName(caption->text()));
}

void tieInLayout(QLayout* layout)
{
    if (!layout)
        return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Captions beside their boxes first: a caption standing over a box
        // takes it only when no caption beside it does.
        for (const bool over : {false, true}) {
            for (int i = 0; i < grid->count(); ++i) {
                QLabel* label = captionOf(grid->itemAt(i));
                if (!label || (over && label->buddy()))
                    continue;
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                if (over) {
                    if (row + rowSpan < grid->rowCount())
                        tieIfFree(label, boxOf(grid->itemAtPosition(row + rowSpan, column)));
                    continue;
                }
                QWidget* beside = boxOf(grid->itemAtPosition(row, column + columnSpan));
                if (!beside)
                    continue;
                if (!label->buddy())
                    tieIfFree(label, beside);
                // The boxes that follow in the row, up to the next caption,
                // are parts of the same field (a code and its name, a prefix).
                for (int next = column + columnSpan; next < grid->columnCount(); ++next) {
                    QLayoutItem* item = grid->itemAtPosition(row, next);
                    QWidget* part = item ? boxOf(item) : nullptr;
                    if (!part)
                        break;
                    nameIfUnnamed(part, label);
                }
            }
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int r = 0; r < form->rowCount(); ++r)
            tieIfFree(captionOf(form->itemAt(r, QFormLayout::LabelRole)), boxOf(form->itemAt(r, QFormLayout::FieldRole)));
    } else if (auto* line = qobject_cast<QBoxLayout*>(layout)) {
        const bool across = line->direction() == QBoxLayout::LeftToRight || line->direction() == QBoxLayout::RightToLeft;
        for (int i = 0; i + 1 < line->count() && across; ++i) {
            QLabel* label = captionOf(line->itemAt(i));
            QWidget* box = label ? boxOf(line->itemAt(i + 1)) : nullptr;
            if (!box)
                continue;
            if (!label->buddy())
                tieIfFree(label, box);
            for (int next = i + 1; next < line->count(); ++next) {
                QWidget* part = boxOf(line->itemAt(next));
                if (!part)
                    break;
                nameIfUnnamed(part, label);
            }
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout())
            tieInLayout(inner);
    }
}

// A list, grid or tree of the screen itself: no header of one, nor the list
// of a drop-down or of a completion, which are windows of their own.
bool isScreenList(const QWidget* widget, const QWidget* screen)
{
    return qobject_cast<const QAbstractItemView*>(widget) && !qobject_cast<const QHeaderView*>(widget)
        && widget->window() == screen->window() && !insideAnotherBox(widget);
}

// What a list of the screen is called when no caption stands for it: the
// list of the screen the clerk reads in its title ("Regions Information
// list").
QString screenListName(const QWidget* screen)
{
    // Without the stars of "* Restore Database Utility *".
    const QString title = QString(screen->windowTitle()).remove(QLatin1Char('*')).simplified();
    return title.isEmpty() ? QString() : title + QStringLiteral(" list");
}

} // namespace

QString captionName(const QString& caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                name += caption.at(++i);
            continue;
        }
        name += caption.at(i);
    }
    name = name.simplified();
    // "Amount :" and "Party Name :-" alike.
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1String(":-")))
        name = name.chopped(name.endsWith(QLatin1Char(':')) ? 1 : 2).trimmed();
    return name;
}

void tieCaption(QLabel* caption, QWidget* box)
{
    if (!caption || !box)
        return;
    caption->setBuddy(box);
    box->setAccessibleName(captionName(caption->text()));
}

void nameBox(QWidget* box, const QString& name)
{
    if (!box)
        return;
    box->setAccessibleName(name);
    if (!qobject_cast<QComboBox*>(box) || !box->parentWidget())
        return;
    for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == box)
            return;
    }
    auto* caption = new QLabel(name, box->parentWidget());
    caption->setObjectName(QStringLiteral("lbl_Name_") + box->objectName());
    caption->hide();
    caption->setBuddy(box);
}

bool isInputBox(const QWidget* widget)
{
    if (!widget)
        return false;
    return typesText(widget) && !insideAnotherBox(widget);
}

void nameBoxesByCaptions(QWidget* screen)
{
    if (!screen)
        return;
    const QList<QLabel*> labels = screen->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        QWidget* box = label->buddy();
        if (box && box->accessibleName().isEmpty())
            box->setAccessibleName(captionName(label->text()));
    }
    tieInLayout(screen->layout());
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->layout())
            tieInLayout(w->layout());
    }
    const QString listName = screenListName(screen);
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (isScreenList(w, screen) && w->accessibleName().isEmpty())
            w->setAccessibleName(listName);
    }
}

} // namespace orvex::ui

#include "ScreenParts.h"

#include "FlexGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orvex::ui {

QLineEdit* namedLineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* screenHeading(QWidget* parent, const QString& caption)
{
    QLabel* heading = namedLabel(parent, QStringLiteral("lbl_Caption"), caption);
    QFont font = heading->font();
    font.setPointSize(15);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QFrame* fieldsFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

ListPane listPane(QWidget* parent, const QVariantList& header, double headerHeightFactor)
{
    ListPane pane;
    pane.frame = new QFrame(parent);
    pane.frame->setObjectName(QStringLiteral("Frame3"));
    pane.grid = new FlexGrid(pane.frame);
    pane.grid->setObjectName(QStringLiteral("Grid"));
    auto* layout = new QVBoxLayout(pane.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane.grid);
    setGridHeader(*pane.grid, header);
    pane.grid->setHeaderHeightFactor(headerHeightFactor);
    pane.grid->setWordWrap(true);
    pane.grid->setRows(1);
    return pane;
}

StatusPane statusPane(QWidget* parent)
{
    StatusPane pane;
    pane.bar = new QStatusBar(parent);
    pane.bar->setObjectName(QStringLiteral("StatusBar1"));
    pane.bar->setSizeGripEnabled(false);
    pane.panel = new QLabel(pane.bar);
    pane.panel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    pane.bar->addWidget(pane.panel, 1);
    return pane;
}

} // namespace orvex::ui

#include "PanelLayout.h"

#include "platform/ui/CaptionNames.h"
#include "platform/ui/FormHelpers.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace orvex::trade {

CellRow::CellRow(QBoxLayout* rows) : m_grid(new QGridLayout)
{
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(1);
    rows->addLayout(m_grid);
}

void CellRow::add(QLabel* caption, const QList<QWidget*>& controls, int stretch, QWidget* grows)
{
    if (caption) {
        m_grid->addWidget(caption, 0, m_column);
        nameByCaption(caption, controls);
    }
    if (controls.size() == 1) {
        m_grid->addWidget(controls.front(), 1, m_column);
    } else {
        auto* side = new QHBoxLayout;
        side->setSpacing(2);
        if (!grows)
            grows = controls.front();
        for (QWidget* control : controls)
            side->addWidget(control, control == grows ? 1 : 0);
        m_grid->addLayout(side, 1, m_column);
    }
    m_grid->setColumnStretch(m_column, stretch);
    ++m_column;
}

void CellRow::nameByCaption(QLabel* caption, const QList<QWidget*>& controls)
{
    const auto box = std::find_if(controls.begin(), controls.end(), [](QWidget* c) { return ui::isInputBox(c); });
    if (box == controls.end())
        return;
    // The caption's access key keeps the box it was given (a party's number
    // rather than its name); every box of the cell reads as the caption.
    ui::tieCaption(caption, caption->buddy() ? caption->buddy() : *box);
    for (QWidget* control : controls) {
        // A box that got its own accessible name before add() keeps it.
        if (ui::isInputBox(control) && control->accessibleName().isEmpty())
            ui::nameBox(control, ui::captionName(caption->text()));
    }
}

void fitFigure(QLineEdit* box, bool grows) { ui::fitToPlaces(box, ui::figurePlaces(box), grows); }

void fitCode(QLineEdit* box, bool grows) { ui::fitToPlaces(box, ui::codePlaces(box), grows); }

void fitCaption(QAbstractButton* button)
{
    const QString shown = QString(button->text()).remove(QLatin1Char('&'));
    const int width = button->fontMetrics().horizontalAdvance(shown) + 16;
    button->setMinimumWidth(width);
    // A short caption may still grow to three M widths. With M 11 wide, a text of 6 gives 22 to
    // 33, while a text of 50 gives 66 for both and fixes the width.
    button->setMaximumWidth(std::max(width, button->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 3));
}

void fitChooser(QComboBox* chooser)
{
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(12);
}

} // namespace orvex::trade

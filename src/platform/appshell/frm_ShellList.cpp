/*
 * Shows rows of text in a read-only table that is filled once, at construction, so later changes
 * to the caller's data do not appear.
 */
#include "frm_ShellList.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvex::appshell {

frm_ShellList::frm_ShellList(const QString& objectName, const QString& title, const QStringList& headers,
                             const std::vector<QStringList>& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    resize(520, 360);
    auto* grid = new QTableWidget(int(rows.size()), int(headers.size()), this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(rows.size()); ++r) {
        // Stops at the shorter of row and headers: with 3 headers, a row of 5 texts loses its last
        // 2, and a row of 2 leaves the third cell empty. The table owns the items it is given.
        for (int c = 0; c < rows[r].size() && c < headers.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r].at(c)));
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmd_Close"));
    // Close rejects, like Escape, so exec() gives Rejected either way.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(buttons);
}

} // namespace orvex::appshell

#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

namespace orvex::appshell {

// A read-only list window of the shell (users, groups): a title, column
// headers and rows of text.
class frm_ShellList : public QDialog {
    Q_OBJECT
public:
    frm_ShellList(const QString& objectName, const QString& title, const QStringList& headers,
                  const std::vector<QStringList>& rows, QWidget* parent = nullptr);
};

} // namespace orvex::appshell

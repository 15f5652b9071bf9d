#pragma once

#include "CompanyRecord.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class MultiLineEdit;
}

namespace orvex::settings {

// The business's own company record: name, contact, report footer, the two
// registration numbers, and the logo and header pictures. The table keeps
// one row; the screen adds it when the table is empty and changes it
// otherwise. A save reloads the settings so reports use the new texts at once.
class frmCompanyInfo final : public QWidget {
    Q_OBJECT
public:
    explicit frmCompanyInfo(db::Connection& connection, QWidget* parent = nullptr);

    enum class State { EmptyTable, Viewing, Editing };
    State state() const { return m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Picture { Logo, Header };

    void openCompanyRecord();
    void showRecord();
    void setFieldsState(bool enabled);
    bool validateRecord();
    void onEdit();
    void onSave();
    void browse(Picture which);
    void showPicture(QLabel* box, const QByteArray& bytes);

    db::Connection& m_connection;
    State m_state = State::Viewing;
    bool m_loaded = false;
    std::optional<CompanyRecord> m_stored;
    // Pictures chosen since the screen opened; they replace the stored ones on save.
    std::optional<QByteArray> m_chosenLogo;
    std::optional<QByteArray> m_chosenHeader;

    ui::MultiLineEdit* m_companyName = nullptr;
    QLineEdit* m_contactPerson = nullptr;
    ui::MultiLineEdit* m_reportFooter = nullptr;
    QLineEdit* m_stnNo = nullptr;
    QLineEdit* m_ntnNo = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_browseLogo = nullptr;
    QPushButton* m_browseHeader = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace orvex::settings

#pragma once

#include "RecipientLists.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class MultiLineEdit;
class DataCombo;
class FlexGrid;
}

namespace orvex::sms {

// " Custom SMS Composer": a list of recipients (a phone-book group or the
// students of a session) and one message queued to every line of it; the
// list prints, and the last list and message come back at the next opening.
class frm_SMSComposer1 final : public QWidget {
    Q_OBJECT
public:
    explicit frm_SMSComposer1(db::Connection& connection, QWidget* parent = nullptr);

    QString panelText(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void initForm();
    void loadGroup();
    void loadStudents();
    void fill(const std::function<QList<Recipient>()>& read, RecipientSource source);
    void removeLine();
    QStringList collectIds() const;
    bool validateMessage();
    void insertSms();
    void printSmsList();
    QString printCaption() const;

    db::Connection& m_connection;
    bool m_activated = false;
    RecipientSource m_source = RecipientSource::Students;
    QStringList m_savedIds;

    QComboBox* m_group = nullptr;
    QCheckBox* m_clearGrid = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    ui::DataCombo* m_session = nullptr;
    ui::DataCombo* m_college = nullptr;
    ui::DataCombo* m_course = nullptr;
    ui::DataCombo* m_section = nullptr;
    ui::MultiLineEdit* m_body = nullptr;
    QList<QLabel*> m_panels;
};

} // namespace orvex::sms

#pragma once

#include "MessageStore.h"

#include "platform/modem/ModemTimings.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class FlexGrid;
class MultiLineEdit;
}

namespace orvex::modem {
struct SendResult;
}

namespace orvex::sms {

class ModemPane;
class SmsGateway;

// The SMS gateway " SMS Composer": the modem ports and the message folders,
// the reply log, sending a message at once, queueing it (to a series of
// numbers or to every student), the outbox and inbox on the modem, resending
// failed messages and deleting every message. The window answers during
// every exchange with the modem.
class frm_SMSComposer final : public QWidget {
    Q_OBJECT
public:
    explicit frm_SMSComposer(db::Connection& connection, QWidget* parent = nullptr);
    ~frm_SMSComposer() override;

    // The waits of the modem link of gateways opened from now on (tests).
    static void setModemTimings(const std::optional<modem::ModemTimings>& timings);

    SmsGateway& gateway() { return *m_gateway; }
    QString panelText(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void resetComposer();
    void fillNumberLists();
    void loadPortsTree();
    void connectPort();
    void sendNow();
    void sendDone(const QString& from, const QString& to, const QString& body, const modem::SendResult& result);
    void insertSms();
    void sendToAllStudents();
    void resendFailed();
    void deleteAll();
    bool validateMessage();
    void nodeChosen(QTreeWidgetItem* node);
    void showFolder();
    void listFolder();
    void appendLog(const QString& text);
    void setPanel(int panel, const QString& text);
    void setPortNodeOn(bool on);
    void linkLost();
    void showError(const QString& text);

    db::Connection& m_connection;
    std::unique_ptr<SmsGateway> m_gateway;
    bool m_activated = false;

    QTreeWidget* m_tree = nullptr;
    QTreeWidgetItem* m_portNode = nullptr;
    QString m_portSim;
    QLineEdit* m_portNo = nullptr;
    QPushButton* m_connect = nullptr;
    ModemPane* m_log = nullptr;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    ui::MultiLineEdit* m_body = nullptr;
    QPushButton* m_send = nullptr;
    QCheckBox* m_directSend = nullptr;
    QLineEdit* m_range = nullptr;
    QCheckBox* m_displayGrid = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    QWidget* m_gridFrame = nullptr;
    QList<QLabel*> m_panels;
    QLabel* m_modemState = nullptr;

    QString m_comNo;   // the first port's text
    QString m_folderCode;
    QString m_folderSim;
    QTreeWidgetItem* m_folderNode = nullptr;
};

} // namespace orvex::sms

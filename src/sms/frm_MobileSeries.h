#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace orvex::db {
class Connection;
}

namespace orvex::ui {
class DataCombo;
class FlexGrid;
class MultiLineEdit;
}

namespace orvex::sms {

// " All Network Mobile Series Generator": lists the number series of a city
// and a network and queues one message to every number of them.
class frm_MobileSeries final : public QWidget {
    Q_OBJECT
public:
    explicit frm_MobileSeries(db::Connection& connection, QWidget* parent = nullptr);

    void populateCity();
    void populateNetwork();
    QString panelText(int panel) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    bool checkChoices();
    void showReport();
    void showSeries();
    void insertSmsData();
    void showFileName();

    db::Connection& m_connection;
    bool m_shown = false;
    ui::DataCombo* m_city = nullptr;
    ui::DataCombo* m_network = nullptr;
    QLineEdit* m_fileName = nullptr;
    QLineEdit* m_range = nullptr;
    ui::MultiLineEdit* m_body = nullptr;
    ui::FlexGrid* m_grid = nullptr;
    QList<QLabel*> m_panels;
};

} // namespace orvex::sms

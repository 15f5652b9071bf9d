#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace orvex::modem {
class AtChannel;
}

namespace orvex::sms {

// The modem's set-up after the port opens: AT, AT+IPR=9600, AT+CNMI,
// AT+CLIP=1, AT+CMGF=1, AT+CSCS="GSM", AT&W. Each step is written only after
// the previous one's result (or its wait ran out) and never sooner than a
// step's pause after the previous write; the replies are not checked.
class ModemSetup final : public QObject {
    Q_OBJECT
public:
    explicit ModemSetup(modem::AtChannel& channel, QObject* parent = nullptr);

    static const QStringList& commands();

    // Starts from the first step after `firstDelayMs`; a set-up under way
    // starts again.
    void start(int firstDelayMs);
    void stop();
    bool isRunning() const { return m_step >= 0; }

signals:
    void finished();

private:
    void writeStep();
    void stepDone();

    modem::AtChannel& m_channel;
    QTimer m_timer;
    QElapsedTimer m_sinceWrite;
    int m_step = -1;
    int m_generation = 0;
};

} // namespace orvex::sms

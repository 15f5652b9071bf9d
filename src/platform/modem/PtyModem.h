#pragma once

#include "ModemSimulator.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace orvex::modem {

// The simulator behind a pseudo-terminal: the program opens portPath() (or
// a link to it) exactly as a serial port. Runs on the thread and event loop
// that create it.
class PtyModem final : public QObject {
    Q_OBJECT
public:
    explicit PtyModem(QObject* parent = nullptr);
    ~PtyModem() override;

    // False when the platform gave no pseudo-terminal (error() says why).
    bool isReady() const { return m_master >= 0; }
    QString error() const { return m_error; }
    // "/dev/pts/N".
    QString portPath() const { return m_path; }
    // Makes a symbolic link to the port at the path (replacing a link that
    // is there, never a file); removed again with the modem. False, with
    // error(), when it could not be made.
    bool linkTo(const QString& path);
    QString linkPath() const { return m_link; }

    ModemSimulator& simulator() { return m_simulator; }

    // Closes the line: the program's reads fail, as when a USB modem is pulled.
    void dropLine();
    bool isDropped() const { return m_dropped; }

private:
    void readMaster();
    void writeMaster(const QByteArray& bytes);
    void flush();
    void closeAll();

    ModemSimulator m_simulator;
    int m_master = -1;
    int m_slave = -1;   // held open, so the master sees no hang-up while the program reopens
    QString m_path;
    QString m_link;
    QString m_error;
    QByteArray m_unwritten;
    QSocketNotifier* m_reader = nullptr;
    QSocketNotifier* m_writer = nullptr;
    bool m_dropped = false;
};

} // namespace orvex::modem

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class QSerialPort;

namespace orvex::modem {

// A byte link to the modem. Bytes read arrive through received(); a link
// that fails while open (the device vanished, a read or write failed)
// reports lost() once, after the event in hand, and is closed.
class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the port a port text names (PortNames.h); the reason when it
    // does not open, none when it did.
    virtual std::optional<QString> open(const QString& portText) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // False when nothing could be written (the link is closed or failed).
    virtual bool write(const QByteArray& bytes) = 0;

signals:
    void received(const QByteArray& bytes);
    void lost(const QString& reason);
};

// The link on a serial port: 9600 baud, 8 data bits, no parity, one stop
// bit, no flow control.
class QtSerialLink final : public SerialLink {
    Q_OBJECT
public:
    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    std::optional<QString> open(const QString& portText) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    // The device opened, or the last one tried.
    QString location() const { return m_location; }

private:
    void fail(const QString& reason);

    QSerialPort* m_port = nullptr;
    QString m_location;
    bool m_failed = false;
    int m_openings = 0;
};

} // namespace orvex::modem

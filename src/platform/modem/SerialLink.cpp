/*
 * Carries bytes between the program and a serial port at 9600 baud, 8 data bits, no parity, one
 * stop bit and no flow control. Arriving bytes are passed on through received(). A failure on an
 * open port marks the link failed at once, while closing it and emitting lost() wait for the next
 * turn of the event loop; m_openings tells that delayed step whether the link has been opened anew
 * meanwhile.
 */
#include "SerialLink.h"

#include "PortNames.h"

#include <QSerialPort>
#include <QTimer>

namespace orvex::modem {

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        const QByteArray bytes = m_port->readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // One failure can raise several errors; m_failed lets only the first be reported. Errors
        // while the port is not open are left to open(), which returns them.
        if (!m_port->isOpen() || m_failed)
            return;
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
            error == QSerialPort::WriteError)
            fail(m_port->errorString());
    });
}

QtSerialLink::~QtSerialLink() = default;

std::optional<QString> QtSerialLink::open(const QString& portText)
{
    if (isOpen())
        return QStringLiteral("The port is open already.");
    // A failed link not yet reported is closed now and never reported.
    ++m_openings;
    // A failed link counts as not open although the port itself may still be, and QSerialPort
    // refuses to open twice.
    close();
    m_failed = false;
    const std::optional<QString> location = systemLocation(portText);
    if (!location)
        return QStringLiteral("\"%1\" names no serial port.").arg(portText.trimmed());
    m_location = *location;
    m_port->setPortName(*location);
    if (!m_port->open(QIODevice::ReadWrite))
        return m_port->errorString();
    const bool set = m_port->setBaudRate(QSerialPort::Baud9600) && m_port->setDataBits(QSerialPort::Data8) &&
                     m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop) &&
                     m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        // Read before close(), so that closing cannot replace the text.
        const QString reason = m_port->errorString();
        m_port->close();
        return reason;
    }
    m_failed = false;
    ++m_openings;
    return std::nullopt;
}

void QtSerialLink::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool QtSerialLink::isOpen() const { return m_port->isOpen() && !m_failed; }

bool QtSerialLink::write(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    // True means that the port took all the bytes into its buffer, not that they have left.
    if (m_port->write(bytes) != bytes.size()) {
        fail(m_port->errorString());
        return false;
    }
    return true;
}

void QtSerialLink::fail(const QString& reason)
{
    m_failed = true;
    // Closed and reported once the serial port has left its own handler:
    // whoever listens may act on the link at once (open it again, too).
    const int opening = m_openings;
    // With m_openings at 3 when the failure is queued, a reopening makes it 4 and then 5, so this
    // step finds a mismatch and leaves the new connection alone.
    QTimer::singleShot(0, this, [this, reason, opening] {
        if (opening != m_openings)
            return;
        close();
        emit lost(reason);
    });
}

} // namespace orvex::modem

/*
 * Joins the simulator to the master end of a pseudo-terminal. What a program writes to the slave
 * end wakes the read notifier and goes into the simulator; the simulator's output is queued in
 * m_unwritten and written as far as the non-blocking master takes it, the write notifier resuming
 * the rest. A negative m_master marks a modem that was not set up or has been dropped, and writing
 * and closing check for it.
 */
#include "PtyModem.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace orvex::modem {

namespace {

QString systemError(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))); }

} // namespace

PtyModem::PtyModem(QObject* parent) : QObject(parent)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        m_error = systemError("posix_openpt");
        return;
    }
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        // The text is built before close(), which may change errno.
        m_error = systemError("pseudo-terminal");
        ::close(master);
        return;
    }
    termios raw {};
    if (::tcgetattr(master, &raw) == 0) {
        // No echo, no line editing, no CR/LF translation by the line discipline.
        ::cfmakeraw(&raw);
        ::tcsetattr(master, TCSANOW, &raw);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);

    m_reader = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_reader, &QSocketNotifier::activated, this, &PtyModem::readMaster);
    m_writer = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A terminal with room counts as writable, so this notifier would fire without pause; flush()
    // enables it only while bytes are left over.
    m_writer->setEnabled(false);
    connect(m_writer, &QSocketNotifier::activated, this, &PtyModem::flush);
    connect(&m_simulator, &ModemSimulator::output, this, &PtyModem::writeMaster);
    connect(&m_simulator, &ModemSimulator::dropRequested, this, &PtyModem::dropLine);
}

PtyModem::~PtyModem()
{
    closeAll();
    // If something other than a link has taken this path since, it is left alone.
    if (!m_link.isEmpty() && QFileInfo(m_link).isSymLink())
        QFile::remove(m_link);
}

bool PtyModem::linkTo(const QString& path)
{
    const QFileInfo existing(path);
    // The link test comes first: exists() follows links and is false for a dangling one, which
    // would still make symlink() fail with EEXIST.
    if (existing.isSymLink()) {
        QFile::remove(path);
    } else if (existing.exists()) {
        m_error = QStringLiteral("%1 exists and is no link.").arg(path);
        return false;
    }
    if (::symlink(QFile::encodeName(m_path).constData(), QFile::encodeName(path).constData()) != 0) {
        m_error = systemError("symlink");
        return false;
    }
    m_link = path;
    return true;
}

void PtyModem::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_simulator.input(QByteArray(buffer, int(n)));
            if (m_master < 0)
                return;   // the input dropped the line
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. EIO: no slave is open now (cannot happen while
        // ours is held); nothing to do either way.
        return;
    }
}

void PtyModem::writeMaster(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    m_unwritten += bytes;
    flush();
}

void PtyModem::flush()
{
    // A write may take only a part: with 100 bytes queued and 60 taken, the other 40 stay at the
    // front for the next round. A full buffer ends the loop.
    while (m_master >= 0 && !m_unwritten.isEmpty()) {
        const ssize_t n = ::write(m_master, m_unwritten.constData(), size_t(m_unwritten.size()));
        if (n > 0) {
            m_unwritten.remove(0, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // The notifier is null once the line is closed.
    if (m_writer)
        m_writer->setEnabled(m_master >= 0 && !m_unwritten.isEmpty());
}

void PtyModem::dropLine()
{
    m_dropped = true;
    closeAll();
}

void PtyModem::closeAll()
{
    // The line may be dropped from inside the reader's own signal.
    for (QSocketNotifier* notifier : {m_reader, m_writer}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    // Null pointers and descriptors of -1 make a second call harmless, as when the destructor runs
    // after dropLine().
    m_reader = m_writer = nullptr;
    m_unwritten.clear();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

} // namespace orvex::modem

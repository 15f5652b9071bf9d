#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvex::test {

// A print server on loopback that has the printers it is given installed, for
// a test's length: the system's printer lists (the print dialog's among them)
// ask it through the CUPS client library, over HTTP and IPP as they ask a real
// server. It answers what those lists ask (the printers, the default printer,
// one printer's attributes) and refuses everything else as a server does: an
// operation it does not offer, a printer it does not have, a request that is
// not IPP; no job is ever printed. It runs in threads of its own, since the
// client library waits for each answer in the thread that asks.
class PrintServerStandIn {
public:
    explicit PrintServerStandIn(QStringList printers) : m_printers(std::move(printers))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        if (const char* before = std::getenv("CUPS_SERVER"))
            m_savedServer = before;
        ::setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(m_port)).c_str(), 1);
        forgetServer();
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~PrintServerStandIn()
    {
        m_stopping = true;
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
        for (std::thread& t : m_connections)
            t.join();
        for (int client : m_clients)
            ::close(client);
        if (m_listener >= 0)
            ::close(m_listener);
        if (m_savedServer)
            ::setenv("CUPS_SERVER", m_savedServer->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        forgetServer();
    }

    PrintServerStandIn(const PrintServerStandIn&) = delete;
    PrintServerStandIn& operator=(const PrintServerStandIn&) = delete;

    bool isListening() const { return m_port != 0; }
    // The operations asked, in order, as IPP operation codes.
    QList<int> operations() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_operations;
    }

private:
    static constexpr int kGetPrinterAttributes = 0x000B;
    static constexpr int kGetDefault = 0x4001;
    static constexpr int kGetPrinters = 0x4002;

    // The client library keeps the server it first found for its thread:
    // it reads the variable again once told to forget it.
    static void forgetServer()
    {
        if (void* cups = ::dlopen("libcups.so.2", RTLD_NOW)) {
            using SetServer = void (*)(const char*);
            if (auto set = reinterpret_cast<SetServer>(::dlsym(cups, "cupsSetServer")))
                set(nullptr);
        }
    }

    void acceptLoop()
    {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_clients.push_back(client);
            m_connections.emplace_back([this, client] { serve(client); });
        }
    }

    // Reads until `buffer` holds `size` bytes; false when the client went.
    static bool readUpTo(int client, QByteArray& buffer, qsizetype size)
    {
        char chunk[4096];
        while (buffer.size() < size) {
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, got);
        }
        return true;
    }

    static void send(int client, const QByteArray& bytes) { ::send(client, bytes.constData(), bytes.size(), MSG_NOSIGNAL); }

    static void reply(int client, const QByteArray& status, const QByteArray& type, const QByteArray& body)
    {
        QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (!type.isEmpty())
            head += "Content-Type: " + type + "\r\n";
        send(client, head + "\r\n" + body);
    }

    // One connection, request after request, as HTTP/1.1 keeps it open.
    void serve(int client)
    {
        QByteArray buffer;
        while (!m_stopping) {
            qsizetype end = -1;
            while ((end = buffer.indexOf("\r\n\r\n")) < 0) {
                if (!readUpTo(client, buffer, buffer.size() + 1))
                    return;
            }
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            buffer.remove(0, end + 4);
            const QByteArray request = lines.value(0).trimmed();
            qsizetype length = 0;
            bool ipp = false;
            bool expectsContinue = false;
            for (const QByteArray& line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length")
                    length = value.toLongLong();
                else if (name == "content-type")
                    ipp = value.toLower() == "application/ipp";
                else if (name == "expect")
                    expectsContinue = value.toLower() == "100-continue";
            }
            if (!request.startsWith("POST ")) {
                // No file of the server (a printer's description) is offered.
                reply(client, "404 Not Found", {}, {});
                continue;
            }
            if (expectsContinue)
                send(client, "HTTP/1.1 100 Continue\r\n\r\n");
            if (!readUpTo(client, buffer, length))
                return;
            const QByteArray body = buffer.left(length);
            buffer.remove(0, length);
            if (!ipp || body.size() < 9) {
                reply(client, "400 Bad Request", {}, {});
                continue;
            }
            reply(client, "200 OK", "application/ipp", answer(body));
        }
    }

    static QByteArray attribute(char tag, const QByteArray& name, const QByteArray& value)
    {
        QByteArray bytes(1, tag);
        bytes += char(name.size() >> 8);
        bytes += char(name.size() & 0xFF);
        bytes += name;
        bytes += char(value.size() >> 8);
        bytes += char(value.size() & 0xFF);
        bytes += value;
        return bytes;
    }

    static QByteArray integer(int value)
    {
        QByteArray bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((value >> shift) & 0xFF);
        return bytes;
    }

    // The value of an operation attribute of the request, empty when it has none.
    static QByteArray requestAttribute(const QByteArray& body, const QByteArray& wanted)
    {
        qsizetype at = 8;
        while (at < body.size()) {
            const auto tag = static_cast<unsigned char>(body.at(at++));
            if (tag < 0x10)
                continue;   // a group's delimiter
            if (at + 2 > body.size())
                break;
            const int nameLength = (static_cast<unsigned char>(body.at(at)) << 8) | static_cast<unsigned char>(body.at(at + 1));
            const QByteArray name = body.mid(at + 2, nameLength);
            at += 2 + nameLength;
            if (at + 2 > body.size())
                break;
            const int valueLength =
                (static_cast<unsigned char>(body.at(at)) << 8) | static_cast<unsigned char>(body.at(at + 1));
            const QByteArray value = body.mid(at + 2, valueLength);
            at += 2 + valueLength;
            if (name == wanted)
                return value;
        }
        return {};
    }

    QByteArray printerGroup(const QString& printer) const
    {
        const QByteArray name = printer.toUtf8();
        const QByteArray uri = "ipp://127.0.0.1:" + QByteArray::number(m_port) + "/printers/" + name;
        return '\x04' + attribute('\x42', "printer-name", name) + attribute('\x45', "printer-uri-supported", uri) +
               attribute('\x23', "printer-type", integer(0x4)) + attribute('\x23', "printer-state", integer(3)) +
               attribute('\x22', "printer-is-accepting-jobs", QByteArray(1, '\x01')) +
               attribute('\x41', "printer-info", name);
    }

    QByteArray answer(const QByteArray& request)
    {
        const int operation = (static_cast<unsigned char>(request.at(2)) << 8) | static_cast<unsigned char>(request.at(3));
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_operations << operation;
        }
        int status = 0x0000;   // successful-ok
        QByteArray printers;
        if (operation == kGetPrinters) {
            for (const QString& printer : m_printers)
                printers += printerGroup(printer);
        } else if (operation == kGetDefault) {
            if (m_printers.isEmpty())
                status = 0x0406;   // client-error-not-found
            else
                printers = printerGroup(m_printers.first());
        } else if (operation == kGetPrinterAttributes) {
            const QByteArray uri = requestAttribute(request, "printer-uri");
            const QString name = QString::fromUtf8(uri.mid(uri.lastIndexOf('/') + 1));
            if (m_printers.contains(name))
                printers = printerGroup(name);
            else
                status = 0x0406;
        } else {
            status = 0x0501;   // server-error-operation-not-supported
        }
        QByteArray response = request.left(2);   // the request's version
        response += char(status >> 8);
        response += char(status & 0xFF);
        response += request.mid(4, 4);           // its request id
        response += '\x01' + attribute('\x47', "attributes-charset", "utf-8") +
                    attribute('\x48', "attributes-natural-language", "en");
        return response + printers + '\x03';
    }

    QStringList m_printers;
    int m_listener = -1;
    quint16 m_port = 0;
    std::optional<std::string> m_savedServer;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::vector<int> m_clients;
    std::vector<std::thread> m_connections;
    QList<int> m_operations;
};

} // namespace orvex::test

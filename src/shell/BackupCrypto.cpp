/*
 * Encrypts a backup file with a password and turns it back, using libsodium's secret stream over
 * 64 KiB chunks. The key is derived from the password with a random salt and cost limits, and both
 * are stored at the head of the file so that decryption can derive the same key. Output goes
 * through QSaveFile, so the target is replaced by the commit at the very end and a failure on the
 * way leaves an existing file as it was. Failures are thrown as BackupError with a kind the caller
 * can tell apart.
 */
#include "BackupCrypto.h"

#include "platform/appshell/PasswordHash.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace orvex::shell {

namespace {

// File layout: magic, salt, the two key-derivation limits (little-endian
// 64-bit), the secret stream header, then the chunks, the last one tagged final.
constexpr char kMagic[8] = {'O', 'R', 'V', 'X', 'E', 'N', 'C', '1'};
constexpr qint64 kChunk = 64 * 1024;
// Each chunk grows by 17 bytes when sealed, so 65536 bytes become 65553. Decryption must read in
// exactly this size, or its pieces would not line up with the sealed chunks.
constexpr qint64 kCipherChunk = kChunk + crypto_secretstream_xchacha20poly1305_ABYTES;

using Key = std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES>;

// sodium_init may be called repeatedly and returns 1 when it has already run, so just a negative
// result is a failure.
void ensureSodium()
{
    if (sodium_init() < 0)
        throw BackupError(QStringLiteral("The encryption library cannot be started."), BackupFailure::Encryption);
}

QString damagedText(const QString& file)
{
    return QStringLiteral("The backup file \"%1\" is damaged or is no backup of this program.").arg(file);
}

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 2, 1 and six zeros.
void putU64(unsigned char* out, quint64 value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

quint64 getU64(const unsigned char* in)
{
    quint64 value = 0;
    // The byte is widened before the shift, since an int could not be shifted by 32 bits or more.
    for (int i = 0; i < 8; ++i)
        value |= quint64(in[i]) << (8 * i);
    return value;
}

// The same password, salt and limits give the same key. The password is taken as UTF-8, so another
// encoding would lock out existing backups whose password has non-ASCII letters.
void deriveKey(Key& key, const QString& password, const unsigned char* salt, quint64 ops, quint64 mem)
{
    const QByteArray secret = password.toUtf8();
    const int rc = crypto_pwhash(key.data(), key.size(), secret.constData(), quint64(secret.size()), salt, ops,
                                 size_t(mem), crypto_pwhash_ALG_ARGON2ID13);
    if (rc != 0)
        throw BackupError(QStringLiteral("There is not enough memory to derive the backup key."),
                          BackupFailure::Encryption);
}

// Clears the key on leaving the scope, also when an exception is thrown. It holds a reference, so
// it must be declared after the key it wipes.
struct KeyWiper {
    Key& key;
    ~KeyWiper() { sodium_memzero(key.data(), key.size()); }
};

void openForReading(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(file.fileName(), file.errorString()),
                          BackupFailure::FileUnreadable);
}

void openForWriting(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw BackupError(
            QStringLiteral("The file \"%1\" cannot be written: %2").arg(file.fileName(), file.errorString()),
            BackupFailure::CannotWrite);
}

void writeAll(QSaveFile& file, const void* data, qint64 size)
{
    if (file.write(static_cast<const char*>(data), size) != size)
        throw BackupError(
            QStringLiteral("The file \"%1\" cannot be written: %2").arg(file.fileName(), file.errorString()),
            BackupFailure::CannotWrite);
}

// Until this succeeds the data sits in a temporary file; the commit puts it in the target's place.
void commit(QSaveFile& file)
{
    if (!file.commit())
        throw BackupError(
            QStringLiteral("The file \"%1\" cannot be written: %2").arg(file.fileName(), file.errorString()),
            BackupFailure::CannotWrite);
}

// Rounds down: 65536 of 200000 bytes reports 32. A total of 0, as for an empty source, reports 100
// and avoids a division by zero. The callback may be left empty.
void report(const BackupProgress& progress, qint64 done, qint64 total)
{
    if (progress)
        progress(total <= 0 ? 100 : int(done * 100 / total));
}

} // namespace

QString wrongPasswordText()
{
    return QStringLiteral("The backup password is wrong, or the backup file is damaged.");
}

// Looks at the first 8 bytes and nothing more, so true does not promise that the rest is intact. A
// file that cannot be opened or is shorter gives false.
bool isEncryptedBackup(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = in.read(sizeof kMagic);
    return head.size() == qsizetype(sizeof kMagic) && std::memcmp(head.constData(), kMagic, sizeof kMagic) == 0;
}

void encryptBackup(const QString& source, const QString& target, const QString& password,
                   const BackupProgress& progress)
{
    ensureSodium();
    // Checked before the target is opened, so a missing password leaves no trace on disk.
    if (password.isEmpty())
        throw BackupError(QStringLiteral("No backup password was given."), BackupFailure::PasswordMissing);
    QFile in(source);
    openForReading(in);
    QSaveFile out(target);
    openForWriting(out);

    std::array<unsigned char, crypto_pwhash_SALTBYTES> salt{};
    randombytes_buf(salt.data(), salt.size());
    // The key is derived at the cost of the program's password hashes (the
    // tests lower it); the file records the cost it was made with.
    const bool minimum = appshell::passwordHashCost() == appshell::HashCost::Minimum;
    const quint64 ops = minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const quint64 mem = minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    Key key{};
    KeyWiper wiper{key};
    deriveKey(key, password, salt.data(), ops, mem);

    unsigned char limits[16];
    putU64(limits, ops);
    putU64(limits + 8, mem);
    crypto_secretstream_xchacha20poly1305_state state;
    unsigned char header[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_init_push(&state, header, key.data());
    writeAll(out, kMagic, sizeof kMagic);
    writeAll(out, salt.data(), qint64(salt.size()));
    writeAll(out, limits, sizeof limits);
    writeAll(out, header, sizeof header);

    const qint64 total = in.size();
    qint64 done = 0;
    std::vector<unsigned char> plain(kChunk);
    std::vector<unsigned char> cipher(kCipherChunk);
    bool final = false;
    while (!final) {
        const qint64 read = in.read(reinterpret_cast<char*>(plain.data()), kChunk);
        if (read < 0)
            throw BackupError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(source, in.errorString()),
                              BackupFailure::FileUnreadable);
        done += read;
        // A source of exactly 65536 bytes is caught by atEnd and makes one final chunk; 70000
        // bytes make a full chunk and a final one of 4464. An empty source still gets a final
        // chunk, which decryption relies on to find the end.
        final = in.atEnd() || read < kChunk;
        unsigned long long cipherLength = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state, cipher.data(), &cipherLength, plain.data(), quint64(read), nullptr, 0,
            final ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        writeAll(out, cipher.data(), qint64(cipherLength));
        report(progress, done, total);
    }
    sodium_memzero(plain.data(), plain.size());
    commit(out);
}

void decryptBackup(const QString& source, const QString& target, const QString& password,
                   const BackupProgress& progress)
{
    ensureSodium();
    QFile in(source);
    openForReading(in);
    // The head is 8 + 16 + 16 + 24 = 64 bytes: magic, salt, limits and stream header. The salt
    // starts at byte 8, the limits at 24 and 32, the stream header at 40.
    constexpr qint64 kHead = sizeof kMagic + crypto_pwhash_SALTBYTES + 16 + crypto_secretstream_xchacha20poly1305_HEADERBYTES;
    const QByteArray head = in.read(kHead);
    if (head.size() != kHead || std::memcmp(head.constData(), kMagic, sizeof kMagic) != 0)
        throw BackupError(damagedText(source), BackupFailure::Damaged);
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.constData());
    const unsigned char* salt = bytes + sizeof kMagic;
    const quint64 ops = getU64(salt + crypto_pwhash_SALTBYTES);
    const quint64 mem = getU64(salt + crypto_pwhash_SALTBYTES + 8);
    const unsigned char* header = salt + crypto_pwhash_SALTBYTES + 16;
    // Limits beyond what the program ever writes mark a damaged (or hostile) file.
    if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > crypto_pwhash_OPSLIMIT_SENSITIVE || mem < crypto_pwhash_MEMLIMIT_MIN
        || mem > crypto_pwhash_MEMLIMIT_SENSITIVE)
        throw BackupError(damagedText(source), BackupFailure::Damaged);

    Key key{};
    KeyWiper wiper{key};
    // Uses the limits read from the file, not the current cost, so backups made at another cost
    // can still be opened.
    deriveKey(key, password, salt, ops, mem);
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, header, key.data()) != 0)
        throw BackupError(damagedText(source), BackupFailure::Damaged);

    QSaveFile out(target);
    openForWriting(out);
    const qint64 total = in.size();
    std::vector<unsigned char> cipher(kCipherChunk);
    std::vector<unsigned char> plain(kChunk);
    bool final = false;
    bool first = true;
    while (!final) {
        const qint64 read = in.read(reinterpret_cast<char*>(cipher.data()), kCipherChunk);
        if (read <= 0)
            throw BackupError(damagedText(source), BackupFailure::Damaged);   // cut off before its final chunk
        unsigned long long plainLength = 0;
        unsigned char tag = 0;
        // Opening a chunk also verifies it. A failure on the first one most likely means a wrong
        // key; once a chunk has opened, the password is known to be right and a later failure
        // means damage.
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plainLength, &tag, cipher.data(),
                                                       quint64(read), nullptr, 0)
            != 0) {
            out.cancelWriting();
            throw first ? BackupError(wrongPasswordText(), BackupFailure::WrongPassword)
                        : BackupError(damagedText(source), BackupFailure::Damaged);
        }
        first = false;
        final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        // Bytes after the final chunk do not belong to the backup, so the file is refused before
        // this chunk is written.
        if (final && !in.atEnd()) {
            out.cancelWriting();
            throw BackupError(damagedText(source), BackupFailure::Damaged);
        }
        writeAll(out, plain.data(), qint64(plainLength));
        // The position counts the head as well, as does the total, so the last chunk reports 100.
        report(progress, in.pos(), total);
    }
    sodium_memzero(plain.data(), plain.size());
    commit(out);
}

} // namespace orvex::shell

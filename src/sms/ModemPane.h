#pragma once

#include <QPlainTextEdit>

namespace orvex::sms {

// The gateway's reply log "txt_Buffer_1st": what the modem says, and the
// gateway's own lines, as they come; read only, several lines high. After
// each append a text longer than 300 characters loses its first 75 (once
// per append). Its end stays in view as text comes and as the pane grows or
// shrinks (a folder's list shown below it), unless it was scrolled back.
class ModemPane final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ModemPane(QWidget* parent = nullptr);

    void append(const QString& text);

private:
    bool m_followsEnd = true;
};

} // namespace orvex::sms

#pragma once

#include "Messages.h"
#include "RecordSource.h"
#include "RightsWords.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;

namespace orvex::ui {

class EnterMovesFocus;
class FlexGrid;

// The system's texts of a record screen; the defaults are those of the
// code-and-title master-data screens.
struct RecordEntryTexts {
    QString deleteCaption = QStringLiteral("&Delete");
    QString editValidation = QStringLiteral("Please Select The Proper Record.");
    QString editValidationTitle = QStringLiteral("Edit Validation");
    QString editQuestion = QStringLiteral("Are you sure you want to Edit this Record...");
    QString editQuestionTitle = QStringLiteral("Edit Confirmation");
    QuestionIcon editQuestionIcon = QuestionIcon::Information;
    QString deleteQuestion = QStringLiteral("Are you sure you want to Delete this Record...");
    QString deleteQuestionTitle = QStringLiteral("Delete Confirmation");
    QuestionIcon deleteQuestionIcon = QuestionIcon::Critical;
    QString cancelQuestion = QStringLiteral("Do you want to Cancel Current Operation");
    QString cancelQuestionTitle = QStringLiteral("Cancel Confirmation");
    QuestionIcon cancelQuestionIcon = QuestionIcon::Critical;
    QString closeRefusal = QStringLiteral("Current Entry Must be Save or Cancel ? ");
    QString closeRefusalTitle = QStringLiteral("Save Validation");
    QString loading = QStringLiteral("Please Wait while loading Previously Feeded data...");
    // Status panel: prefix, position, "/", count; while adding: prefix,
    // count + 1, "/", count + 1.
    QString statusPrefix = QStringLiteral("Record(s) : ");
    QString newStatusPrefix = QStringLiteral("New Record:");

    // The cancel question of the documents and the screens that ask as they
    // do: "Cancel the Current Voucher???", with the question icon.
    void askCancelAsVoucher()
    {
        cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
        cancelQuestionTitle = QStringLiteral("Voucher Cancellation");
        cancelQuestionIcon = QuestionIcon::Question;
    }
};

struct RecordEntryOptions {
    bool navigationButtons = false;   // cmd_First, cmd_Previous, cmd_Next, cmd_Last
    bool printButton = false;         // cmd_Print
    // After Cancel: the latest record (code-and-title screens) or the record
    // shown before New or Edit (documents, sessions).
    bool cancelShowsLatest = true;
    // After Update: the latest record rather than the record just edited.
    bool updateShowsLatest = false;
    // After a refill, a grid of more rows than this (header included) is
    // scrolled so that its last rows are in view.
    int gridRefillRows = 11;
    // After a save, the new row is made current and scrolled into view when it
    // lies more than this many rows below the top row.
    int gridInsertRows = 11;
    int gridKeyColumn = 0;
    // Edit asks "Are you sure you want to Edit this Record..." first.
    bool confirmEdit = true;
};

// The record-entry pattern, built once: one record shown at a time from a
// RecordSource, the modes browse, edit and add, the command buttons and their
// captions by mode, the status text, the grid as navigator, the edit, delete
// and cancel questions, the refusal to close while adding or editing, Esc as
// Cancel/Close and Enter moving to the next field. The screen is centred
// and its records loaded when it is first shown. Showing or activating the
// screen while browsing focuses browseFocus() (New); while a record is being
// typed the control that had the focus keeps it, so that a stray key after
// switching windows never lands on Save. A screen supplies its
// fields, its grid rows and its writes through the hooks below.
class RecordEntryScreen : public QWidget {
    Q_OBJECT
public:
    enum Mode { Browse = 0, Edit = 1, Add = 2 };

    ~RecordEntryScreen() override;

    Mode mode() const { return m_mode; }
    // Screens that ask for rights enable New, Edit, Delete and Print by the
    // words "ADD NEW", "EDIT", "DELETE" and "PRINT" of the user's rights text.
    void setRights(const QString& rights);
    // Rights read from the source when the screen loads and again before
    // every New, Save, Update, Edit, Delete and Print; an action the answer
    // does not grant is refused with a message. The source may throw DbError.
    using RightsSource = std::function<QString()>;
    void setRightsSource(RightsSource source);
    QString rights() const { return m_rights; }
    QString statusText() const;
    bool isLoaded() const { return m_loaded; }

    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* printButton() const { return m_print; }

protected:
    RecordEntryScreen(const RecordEntryTexts& texts, const RecordEntryOptions& options, QWidget* parent = nullptr);

    // Called by the screen's constructor before it is shown.
    void setSource(RecordSource* source) { m_source = source; }
    RecordSource& source() const;
    // The list as navigator: its current row is always the shown record
    // (none while no record is shown), in view.
    void setGrid(FlexGrid* grid);
    FlexGrid* grid() const { return m_grid; }
    // A chooser that Cancel puts back as it stood when New or Edit began: one
    // that is no field of the record (the parent whose records the list
    // shows), or one the record fills only when there is one to show.
    void restoreOnCancel(QComboBox* chooser);
    // The frames holding the command buttons and the navigation buttons, for
    // the screen's layout; the status bar goes at the bottom.
    QFrame* commandFrame() const { return m_commandFrame; }
    QFrame* navigationFrame() const { return m_navigationFrame; }
    QStatusBar* statusBar() const { return m_statusBar; }
    EnterMovesFocus* enterKeys() const { return m_enterKeys; }
    // The usual arrangement: the heading on top; the fields over the command
    // buttons (and the navigation buttons, when the screen has them) on the
    // left, the list on the right; the status bar at the bottom.
    void arrangeScreen(QWidget* heading, QWidget* fields, QWidget* list, int fieldsStretch, int listStretch);
    const RecordEntryTexts& texts() const { return m_texts; }

    // --- hooks ---
    virtual void setFieldsEditable(bool editable) = 0;
    virtual void clearFields() = 0;
    // Shows the source's current record in the fields (called only when there is one).
    virtual void fillFields() = 0;
    virtual void fillGrid() {}
    // Before anything else of New: true when no record may be added now
    // (the screen has shown why).
    virtual bool newRefused() { return false; }
    // After New cleared the fields: the next code and other defaults.
    virtual void prepareNewRecord() {}
    virtual void beginEdit() {}
    virtual QWidget* firstField() const { return nullptr; }
    // Validates and writes; false when refused (the screen has said why, and
    // put the focus where the fault is). Throws on a database failure.
    virtual bool insertRecord() = 0;
    // Called from insertRecord() once the record is written: after the save
    // the screen shows that key rather than the latest record (another
    // workstation may have saved one since).
    void setSavedKey(qint64 key) { m_savedKey = key; }
    virtual bool updateRecord() = 0;
    // Deletes the current record in its own transaction.
    virtual void deleteRecord() = 0;
    // The delete guard: true when the record must not be deleted (the
    // screen has shown why).
    virtual bool deleteRefused() { return false; }
    // The edit guard, asked before anything else of Edit: true when the
    // record must not be edited (the screen has shown why).
    virtual bool editRefused() { return false; }
    // The guard asked once the edit question was answered Yes, before the
    // edit starts: true when the record must not be edited after all (the
    // screen has shown why). The screen stays as it was, its focus included.
    virtual bool confirmedEditRefused() { return false; }
    // Before the cancel question; false stops the cancel (document screens
    // first clear a half-typed line).
    virtual bool beforeCancel() { return true; }
    // While beforeCancel() runs: true when Esc pressed Cancel while another
    // control had the focus, false when the button itself was clicked (or
    // had the focus).
    bool cancelledByEsc() const { return m_cancelledByEsc; }
    // Where the focus goes after a cancel; none: the New button.
    virtual QWidget* focusAfterCancel() const { return nullptr; }
    // Where the focus goes when the screen is shown or activated while
    // browsing; none: the New button.
    virtual QWidget* browseFocus() const { return nullptr; }
    virtual void printRecord() {}
    virtual void recordShown() {}
    // The last step of a save that went through: the saved record (its key,
    // as given to setSavedKey) is shown. Not called when anything of the
    // save failed.
    virtual void savedRecordShown(qint64 /*key*/) {}
    virtual void modeChanged(Mode) {}

    // --- steps the screen may also call ---
    // The first load: the latest record, browse mode, the grid. A screen
    // that first fills a chooser (whose choice then loads the records)
    // replaces it.
    virtual void loadRecords();
    void showRecord();
    // After the source's scope changed (another parent chosen): its latest
    // record, browse mode, the grid refilled, the fields locked.
    void showLatestRecord();
    // Closes the screen once the event in hand is done (a screen that finds
    // on loading that it cannot work).
    void closeLater();
    void navigateTo(qint64 direction);
    void setMode(Mode mode);
    void refillGrid();
    void setStatusText(const QString& text);
    void focusNewButton();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onNew();
    void onEdit();
    void onDelete();
    void onClose();
    void onPrint();
    void onGridRow(int row);
    void startNew();
    void saveNew();
    void saveEdit();
    void focusAfterSave();
    void cancelEntry();
    void selectGridKey(qint64 key);
    // The shown record's row made the list's current row.
    void markShownRow();
    void rememberChoosers();
    void restoreChoosers();
    void closeScreen();
    void focusOnActivation();
    void followFocus(QWidget* now);
    bool allowed(RightsAction action) const;
    // The action-time check: re-reads the rights, refuses with a message.
    bool actionAllowed(RightsAction action);

    RecordEntryTexts m_texts;
    RecordEntryOptions m_options;
    RecordSource* m_source = nullptr;
    FlexGrid* m_grid = nullptr;
    Mode m_mode = Browse;
    bool m_loaded = false;
    bool m_hasRights = false;
    bool m_cancelledByEsc = false;
    // The control of this screen that last had the focus, apart from what
    // the sub-window's activation itself focused: while a record is typed,
    // activation gives the focus back to it.
    QPointer<QWidget> m_lastFocus;
    bool m_activating = false;
    qint64 m_savedKey = 0;
    // The choosers Cancel puts back, and what they stood at when the entry began.
    struct ChooserState {
        QPointer<QComboBox> chooser;
        QVariant bound;   // a DataCombo's chosen value; null when none was chosen
        int index = -1;
        QString text;
    };
    QList<ChooserState> m_restoredOnCancel;
    QString m_rights;
    RightsSource m_rightsSource;

    QFrame* m_commandFrame = nullptr;
    QFrame* m_navigationFrame = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_status = nullptr;
    EnterMovesFocus* m_enterKeys = nullptr;
};

} // namespace orvex::ui

#pragma once

// Drives a report screen from the keyboard on top of a database fixture:
// opened by its menu key through the rights gate, keys sent to the focused
// control, the viewer's report read back, prints caught in a PDF folder.
#include "MenuScreens.h"
#include "ScreenDriver.h"
#include "SignedInLogin.h"

#include "platform/db/ProcessConnection.h"
#include "platform/report/ReportViewerControl.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusMovement.h"
#include "platform/ui/ScreenRegistry.h"
#include "reports/ReportScreen.h"
#include "reports/ReportScreens.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include "ButtonClickWait.h"

namespace orvex::test {

// The print-to-PDF folder for the test's length.
class PdfPrintFolder {
public:
    PdfPrintFolder() : m_saved(qgetenv("ORVEX_PRINT_TO_PDF_DIR"))
    {
        qputenv("ORVEX_PRINT_TO_PDF_DIR", m_dir.path().toUtf8());
    }
    ~PdfPrintFolder() { qputenv("ORVEX_PRINT_TO_PDF_DIR", m_saved); }
    QStringList files() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QByteArray m_saved;
    QTemporaryDir m_dir;
};

template <class Fixture>
class ReportScreenSession : public Fixture, protected ScreenDriver {
protected:
    ReportScreenSession() : ScreenDriver([this] { return m_screen.data(); }) {}

    void SetUp() override
    {
        Fixture::SetUp();
        if (this->IsSkipped())
            return;
        db::setProcessConnection(&this->db());
        reports::registerReportScreens(m_registry);
    }
    void TearDown() override
    {
        delete m_screen.data();
        db::setProcessConnection(nullptr);
        Fixture::TearDown();
    }

    // Opens the screen of the menu key as the main window does; false when
    // the gate refused it.
    bool open(const QString& menuKey)
    {
        QWidget* screen = createForMenu(m_registry, menuKey);
        if (!screen)
            return false;
        m_screen = qobject_cast<reports::ReportScreen*>(screen);
        m_screen->resize(1200, 800);
        m_screen->show();
        m_screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.data()));
        return true;
    }

    QString focused() const
    {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? ui::controlOf(w)->objectName() : QString();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods);
    }
    void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Types over the focused control's whole text.
    void typeHere(const QString& text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        keys(text);
    }
    // An access key: the button clicks a moment later, as it shows pressed.
    void alt(int k)
    {
        key(k, Qt::AltModifier);
        waitForButtonClick();
    }
    // The login may open the screens of these menu keys, with every right.
    void signIn(const QStringList& menuKeys)
    {
        QHash<QString, QChar> letters;
        for (const QString& menuKey : menuKeys)
            letters.insert(menuKey, QLatin1Char('E'));
        signInWithLetters(this->db(), letters);
    }
    // Presses Tab until the control has the focus.
    void tabTo(const QString& name)
    {
        for (int i = 0; i < 40 && focused() != name; ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(focused(), name);
    }
    // Enter, then the control that should have the focus.
    void enterTo(const QString& name)
    {
        key(Qt::Key_Return);
        ASSERT_EQ(focused(), name);
    }
    ui::DataCombo* list(const char* name) const { return child<ui::DataCombo>(name); }
    report::ReportViewerControl* viewer() const { return m_screen->viewer(); }

    ui::ScreenRegistry m_registry;
    QPointer<reports::ReportScreen> m_screen;
};

} // namespace orvex::test

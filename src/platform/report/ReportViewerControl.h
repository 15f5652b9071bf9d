#pragma once

#include "Paginator.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QToolButton;

namespace orvex::report {

class Report;
class ReportPreview;

// The report viewer control: page buttons, zoom, print and PDF export above
// the page preview. The report shown is not owned.
class ReportViewerControl : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewerControl(QWidget* parent = nullptr);

    void setReportSource(const Report* report);
    const Report* reportSource() const { return m_source; }
    // Lays out and shows the first page of the report source. A count of the
    // pages that the layout progress stops throws ReportStopped.
    void viewReport();
    void setLayoutProgress(LayoutProgress progress);

    // 1 fits the page width, 2 the whole page, otherwise a percentage.
    void setZoom(int level);
    int zoom() const;

    void showFirstPage();
    void showPreviousPage();
    void showNextPage();
    void showLastPage();
    int currentPage() const;   // 1-based
    int pageCount() const;

    // Print: straight into the PDF folder when that setting is on, else
    // through the print dialog, which opens on the run's printer (the one
    // chosen in printer set-up). Returns false when the user cancelled.
    bool printReport();
    // The print dialog: sets up the printer for pages 1 to the page count and
    // answers false when cancelled. Replaceable (tests).
    using PrintDialog = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;
    void setPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }
    // Writes the report to a PDF file (asks for the name when it is empty).
    // Returns the file written, empty when cancelled.
    QString exportReport(const QString& filePath = {});

    ReportPreview* preview() const { return m_preview; }

    // Asked before Print and Export: false refuses the action (the guard
    // tells the user why). None: always allowed.
    using ActionGuard = std::function<bool()>;
    void setActionGuard(ActionGuard guard) { m_actionGuard = std::move(guard); }

protected:
    // Page Up and Down, Home and End page through the report wherever the
    // focus is inside the control.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The control and its page show a coloured frame while they have the focus.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updatePageState();
    bool pageByKey(int key);
    void showPreviewFocus(bool focused);

    const Report* m_source = nullptr;
    ReportPreview* m_preview;
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QToolButton* m_print;
    QToolButton* m_export;
    PrintDialog m_printDialog;
    ActionGuard m_actionGuard;
};

} // namespace orvex::report

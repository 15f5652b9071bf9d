#pragma once

#include "QtPrinters.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MultiLineEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace orvex::test {

// Finds a screen's controls by their names and works them as the user does.
class ScreenDriver {
public:
    explicit ScreenDriver(QWidget* screen = nullptr) { setScreen(screen); }
    // For a fixture that makes its screen anew: asks for the screen each time.
    explicit ScreenDriver(std::function<QWidget*()> screen) : m_screen(std::move(screen)) {}
    void setScreen(QWidget* screen)
    {
        m_screen = [screen] { return screen; };
    }

    template <typename W>
    W* child(const QString& name) const
    {
        W* w = m_screen()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template <typename W>
    W* child(const char* name) const
    {
        return child<W>(QString::fromLatin1(name));
    }

    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    // A text box of several lines.
    ui::MultiLineEdit* memo(const char* name) const { return child<ui::MultiLineEdit>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    ui::FlexGrid* grid(const char* name = "Grid") const { return child<ui::FlexGrid>(name); }

    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    void type(QLineEdit* box, const QString& text) const
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // Types over the whole text; "\n" in the text is typed as Ctrl+Enter,
    // the key that puts a line break in.
    void type(ui::MultiLineEdit* box, const QString& text) const
    {
        box->setFocus();
        box->selectAll();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(box, lines[i]);
        }
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
    }

    // Clicks the grid row whose cell in the column holds the text.
    void clickGridRow(int col, const QString& text, const char* name = "Grid") const
    {
        ui::FlexGrid* g = grid(name);
        const int row = g->findRow(col, text);
        ASSERT_GT(row, 0) << text.toStdString();
        QTableWidgetItem* item = g->item(row - 1, col);
        g->scrollToItem(item);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(item).center());
    }

    // Tabs on from the focused control until the grid has the focus; false
    // when the chain never reaches it.
    bool tabToGrid(const char* name = "Grid") const
    {
        ui::FlexGrid* g = grid(name);
        for (int i = 0; i < 60 && QApplication::focusWidget() && QApplication::focusWidget() != g; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == g;
    }
    // The keys of a grid row, as the clerk works them: Tab to the grid, the
    // row by the arrows from the top, then the key (F4 takes the row back,
    // Delete removes it).
    void keyOnGridRow(int row, Qt::Key key, const char* name = "Grid") const
    {
        ASSERT_TRUE(tabToGrid(name));
        ui::FlexGrid* g = grid(name);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 1; r < row; ++r)
            QTest::keyClick(g, Qt::Key_Down);
        ASSERT_EQ(g->row(), row);
        QTest::keyClick(g, key);
    }
    void takeBackRow(int row) const { keyOnGridRow(row, Qt::Key_F4); }
    void removeGridRow(int row) const { keyOnGridRow(row, Qt::Key_Delete); }

private:
    std::function<QWidget*()> m_screen;
};

} // namespace orvex::test

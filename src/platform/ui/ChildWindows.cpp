#include "ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orvex::ui {

namespace {

QPointer<QMdiArea>& registeredArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

} // namespace

void setChildWindowArea(QMdiArea* area) { registeredArea() = area; }

QMdiArea* childWindowArea() { return registeredArea().data(); }

QMdiSubWindow* showChildWindow(QWidget* window)
{
    if (!window)
        return nullptr;
    QMdiArea* area = childWindowArea();
    if (!area) {
        window->show();
        return nullptr;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("sub_") + window->objectName());
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

} // namespace orvex::ui

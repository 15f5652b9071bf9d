/*
 * Turns the placed items of a page back into plain text. Both text lists are built from one sorted
 * view of the items, while the search by text takes the items in the order they were placed.
 */
#include "LaidOutPage.h"

#include <algorithm>
#include <cmath>

namespace orvex::report {

namespace {

// The pointers lead into the given vector and hold only while it is unchanged.
std::vector<const PlacedItem*> textItemsInReadingOrder(const std::vector<PlacedItem>& items)
{
    std::vector<const PlacedItem*> texts;
    for (const auto& item : items) {
        if (item.kind == ItemKind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return texts;
}

} // namespace

QStringList LaidOutPage::texts() const
{
    QStringList result;
    for (const PlacedItem* item : textItemsInReadingOrder(items))
        result << item->text;
    return result;
}

QStringList LaidOutPage::lines() const
{
    QStringList result;
    // Starts far above the page so that the first text opens a line; current is still empty then,
    // so no blank line is added.
    double lineTop = -1000;
    QStringList current;
    for (const PlacedItem* item : textItemsInReadingOrder(items)) {
        if (std::abs(item->rect.top() - lineTop) > 0.5) {
            if (!current.isEmpty())
                result << current.join(QStringLiteral(" | "));
            current.clear();
            lineTop = item->rect.top();
        }
        current << item->text;
    }
    // No further change of top follows the last line, so it is added here.
    if (!current.isEmpty())
        result << current.join(QStringLiteral(" | "));
    return result;
}

const PlacedItem* LaidOutPage::find(const QString& text) const
{
    for (const auto& item : items) {
        if (item.kind == ItemKind::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

} // namespace orvex::report

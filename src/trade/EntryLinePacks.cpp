#include "EntryLinePanel.h"

#include "BoxFilters.h"
#include "TradeQueries.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormHelpers.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ScreenParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvex::trade {

// The boxes of a pack-and-loose line between the batch and the total
// quantity: the expiry, units per pack, packs and loose units. The item's
// purchase rates of a pack and of a loose unit are shown beside the stock.
void EntryLinePanel::buildPackBoxes(const std::function<void(const QString&, QWidget*)>& place)
{
    m_expiry = new ui::DateEdit(this);
    m_expiry->setObjectName(QStringLiteral("dtp_ExpDate"));
    m_expiry->setNullable(true);
    m_expiry->setNull();
    if (m_config.entry.expiryShown)
        place(QStringLiteral("Expiry Date"), m_expiry);
    else
        m_expiry->hide();
    m_pSize = numberBox(QStringLiteral("txt_PSize"), 9, BoxFilter::PointTolerant);
    m_pSize->setReadOnly(true);
    m_pSize->setFocusPolicy(Qt::NoFocus);
    m_pSize->setText(QStringLiteral("1"));
    place(QStringLiteral("P.Size"), m_pSize);
    m_packs = numberBox(QStringLiteral("txt_Packs"), 9, BoxFilter::PointTolerant);
    place(QStringLiteral("Packs"), m_packs);
    m_lose = numberBox(QStringLiteral("txt_Lose"), 9, BoxFilter::PointTolerant);
    place(QStringLiteral("Lose"), m_lose);

    if (!m_config.entry.packCostBoxes)
        return;
    for (auto [box, name, caption] : {std::tuple{&m_packCost, "txt_PRate", "Pack P-Rate"},
                                      std::tuple{&m_looseCost, "txt_PRate2", "Lose P-Rate"}}) {
        *box = numberBox(QString::fromLatin1(name), 9, BoxFilter::Strict);
        (*box)->setReadOnly(true);
        (*box)->setFocusPolicy(Qt::NoFocus);
        m_hints->addWidget(ui::namedLabel(this, QString(), QString::fromLatin1(caption)));
        m_hints->addWidget(*box);
    }
}

// Units per pack, the pack rate and the item's costs.
void EntryLinePanel::fillPack(const std::optional<ItemFacts>& facts)
{
    if (!m_packRate)
        return;
    auto rateText = [](const std::optional<double>& rate) { return rate ? ui::plainNumber(*rate) : QString(); };
    m_pSize->setText(facts ? ui::plainNumber(facts->inUnit) : QStringLiteral("1"));
    const bool sale = m_config.entry.fill == ItemFill::SalePack;
    if (!facts)
        m_packRate->setText(QStringLiteral("0"));
    else if (sale || facts->pRate)   // a purchase rate the item has not set leaves the box as it was
        m_packRate->setText(rateText(sale ? facts->sRate : facts->pRate));
    if (!m_packCost)
        return;
    m_packCost->setText(facts ? rateText(facts->pRate) : QString());
    m_looseCost->setText(facts ? rateText(facts->pRate2) : QString());
}

} // namespace orvex::trade

/*
 * Builds two profit and loss lists that share their calculation and differ in column order and in
 * whether the caller sets the decimals. Each public builder declares its columns and parameters
 * and passes them to layOutProfitAndLoss. There every account's balance is split into an income
 * and an expense figure, both are summed, and the difference becomes the closing net line. The
 * figures are chained formulas evaluated at print time, each holding copies of those it builds on.
 */
#include "StatementDesigns.h"

#include "ListLayout.h"

#include "platform/report/DesignBuilder.h"
#include "platform/report/EvalContext.h"

namespace orvex::reportlib {

using namespace orvex::report;

namespace {

// Which of the two amount columns stands on the left; the figures are the same either way.
enum class Order { IncomeFirst, ExpenseFirst };

// Both profit and loss designs: the same rows in another column order, laid
// out as one list with the income and expense columns in the given order.
std::shared_ptr<const ReportDesign> layOutProfitAndLoss(DesignBuilder& b, bool decimalsParameter, Order order)
{
    const Formula opening = b.field(QStringLiteral("OpeningBalance"));
    const Formula credit = b.field(QStringLiteral("VoucherCredit"));
    const Formula debit = b.field(QStringLiteral("VouchersDebit"));
    const Formula type = b.field(QStringLiteral("AccountType"));
    // A debit balance is an expense, a credit balance an income, whatever the
    // account's type.
    const Formula balance = [opening, debit, credit](const EvalContext& c) {
        return QVariant(numberOf(opening(c)) + numberOf(debit(c)) - numberOf(credit(c)));
    };
    // The two formulas split one balance by its sign, so at most one of them is above zero on a
    // row. Opening 100, debit 50 and credit 400 give -250: income 250, expense 0.
    const Formula income = [balance](const EvalContext& c) { return QVariant(std::max(0.0, -numberOf(balance(c)))); };
    const Formula expense = [balance](const EvalContext& c) { return QVariant(std::max(0.0, numberOf(balance(c)))); };
    // Matches the type without regard to case or outer spaces. A type other than the two is
    // printed trimmed and in capitals. This is only a label: a revenue account with a debit
    // balance still reads Revenues while its figure stands under Expense.
    const Formula section = [type](const EvalContext& c) {
        const QString t = type(c).toString().trimmed().toUpper();
        return QVariant(t == QLatin1String("REVENUES") ? QStringLiteral("Revenues")
                        : t == QLatin1String("EXPENSES") ? QStringLiteral("Expenses")
                                                         : t);
    };

    ValueFormat money;
    // 4 is the position of Decimals, which only the first builder declares. The flag must stay
    // false for a design with three parameters.
    if (decimalsParameter)
        money.decimalsParameter = 4;
    // Leaves the unused one of the two amount cells empty instead of printing a zero on each row.
    money.blankWhenZero = true;
    // Account numbers are identifiers, so they are printed without grouping: 10203, not 10,203.
    ValueFormat plainNumber;
    plainNumber.thousands = false;

    const ListColumn incomeColumn{QStringLiteral("Income"), 75, income, Align::Right, money, income};
    const ListColumn expenseColumn{QStringLiteral("Expense"), 75, expense, Align::Right, money, expense};
    std::vector<ListColumn> list = {
        {QStringLiteral("Type"), 55, section},
        {QStringLiteral("Group"), 110, b.field(QStringLiteral("ParentAccountTitle")), Align::Left, {}, {}, {}, true},
        {QStringLiteral("Account No"), 50, b.field(QStringLiteral("AccountNo")), Align::Left, plainNumber},
        {QStringLiteral("Account Title"), 137, b.field(QStringLiteral("AccountTitle")), Align::Left, {}, {}, {}, true},
    };
    // The amount columns go in last, after the four that describe the account.
    if (order == Order::IncomeFirst) {
        list.push_back(incomeColumn);
        list.push_back(expenseColumn);
    } else {
        list.push_back(expenseColumn);
        list.push_back(incomeColumn);
    }

    // Sums the split figures, not the raw balances, so debit and credit balances do not cancel out
    // before they reach their totals.
    const Formula totalIncome = b.sum(QStringLiteral("totalIncome"), income);
    const Formula totalExpense = b.sum(QStringLiteral("totalExpense"), expense);
    const Formula net = [totalIncome, totalExpense](const EvalContext& c) {
        return QVariant(numberOf(totalIncome(c)) - numberOf(totalExpense(c)));
    };
    ListTexts texts;
    texts.companyParameter = 1;
    texts.captionParameter = 2;
    texts.footerParameter = 3;
    // A copy, because the net line must show its figure even at zero, while the cells above stay
    // blank.
    ValueFormat netFormat = money;
    netFormat.blankWhenZero = false;
    // The caption carries the sign, so the amount is printed without one: income 900 and expense
    // 1200 give Net Loss 300. Break-even counts as Net Profit.
    texts.summaries.push_back(
        {[net](const EvalContext& c) {
             return QVariant(numberOf(net(c)) < 0 ? QStringLiteral("Net Loss") : QStringLiteral("Net Profit"));
         },
         [net](const EvalContext& c) { return QVariant(std::abs(numberOf(net(c)))); }, netFormat});
    buildListReport(b, list, texts);
    return b.build();
}

} // namespace

// Income stands first here. Decimals has to remain the fourth parameter, as the true passed below
// makes the amount format refer to it by that position.
std::shared_ptr<const ReportDesign> buildProfitAndLoss2()
{
    DesignBuilder b(QStringLiteral("rpt_ProfitAndLossReport2"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number},
               {QStringLiteral("AccountType"), ValueKind::Text},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("ParentAccountTitle"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text},
                  {QStringLiteral("Decimals"), ValueKind::Number}});
    return layOutProfitAndLoss(b, true, Order::IncomeFirst);
}

// Expense stands first, and the amounts keep the default decimals of the format. AccountType comes
// at another place in the columns than in the first design, which does not matter to the layout
// because it finds fields by name.
std::shared_ptr<const ReportDesign> buildProfitAndLoss3()
{
    DesignBuilder b(QStringLiteral("rpt_ProfitAndLossReport3"));
    b.columns({{QStringLiteral("AccountNo"), ValueKind::WholeNumber},
               {QStringLiteral("AccountTitle"), ValueKind::Text},
               {QStringLiteral("OpeningBalance"), ValueKind::Number},
               {QStringLiteral("VoucherCredit"), ValueKind::Number},
               {QStringLiteral("VouchersDebit"), ValueKind::Number},
               {QStringLiteral("ParentAccount"), ValueKind::WholeNumber},
               {QStringLiteral("ParentAccountTitle"), ValueKind::Text},
               {QStringLiteral("AccountType"), ValueKind::Text}});
    b.parameters({{QStringLiteral("CompanyName"), ValueKind::Text},
                  {QStringLiteral("Caption"), ValueKind::Text},
                  {QStringLiteral("Footer"), ValueKind::Text}});
    return layOutProfitAndLoss(b, false, Order::ExpenseFirst);
}

} // namespace orvex::reportlib

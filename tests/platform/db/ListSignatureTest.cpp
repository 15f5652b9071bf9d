#include "DbTest.h"

#include "platform/db/ListSignature.h"

namespace {

// The figures of a list read whole must equal the server's for the same list,
// or a chooser filled from its rows would be read and built again at every
// New, or kept when it has changed.
class ListSignatureTest : public orvex::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!IsSkipped())
            db().execScript(QStringLiteral("CREATE TABLE Listed (ListedID {{ID}}, Name VARCHAR(40))"));
    }
    QVariantList fromServer() { return orvex::db::listSignature(db(), kList, {}, kKey, kText); }
    QVariantList fromRows() { return orvex::db::rowsSignature(db().query(kList), kKey, kText); }

    const QString kList = QStringLiteral("SELECT ListedID, Name FROM Listed");
    const QString kKey = QStringLiteral("ListedID");
    const QString kText = QStringLiteral("Name");
};

TEST_P(ListSignatureTest, TheRowsGiveTheServersFigures)
{
    EXPECT_EQ(fromRows(), fromServer()) << "an empty list";
    // Plain, accented, Urdu and beyond the 16-bit range, and a row with no name.
    for (const QVariant& name : {QVariant(QStringLiteral("Soap")), QVariant(QString::fromUtf8("Café")),
                                 QVariant(QString::fromUtf8("صابن")), QVariant(QString::fromUtf8("Tea 🍵")),
                                 QVariant(QMetaType(QMetaType::QString))}) {
        db().exec(QStringLiteral("INSERT INTO Listed (Name) VALUES (?)"), {name});
        EXPECT_EQ(fromRows(), fromServer()) << name.toString().toStdString();
    }
    const QVariantList before = fromRows();
    db().exec(QStringLiteral("UPDATE Listed SET Name = 'Soaps' WHERE Name = 'Soap'"));
    EXPECT_NE(fromServer(), before) << "a rename to another length shows";
}

ORVEX_DB_TEST(ListSignatureTest);

} // namespace

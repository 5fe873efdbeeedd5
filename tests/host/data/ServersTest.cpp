#include "Shop.h"

#include "data/DatabaseTarget.h"
#include "data/TField.h"

// Against real servers: each runs where an environment variable names a database that the test may fill, in the form
// "postgresql://user:password@localhost/shop", and is skipped elsewhere.
namespace {

class Server : public Shop {
protected:
    // False where the variable is not set.
    bool Uses(const char* variable, const QStringList& statements)
    {
        const auto target = qEnvironmentVariable(variable);
        if (target.isEmpty())
            return false;
        Parameters = Retargeted({}, target);
        RunStatements(Parameters, SqlDriver::Find(Parameters.Provider)->PluginName(), statements);
        Access.Retarget(QStringLiteral("dmShop.conShop"), target);
        return true;
    }
    TConnectionParameters Parameters;
};

using PostgresTest = Server;
using MySqlTest = Server;
using OdbcTest = Shop;

const QStringList& PostgresTables()
{
    static const QStringList statements { QStringLiteral("drop table if exists book"),
        QStringLiteral(
            "create table book (id int not null, title varchar(40), price numeric(10,2), big numeric(30,6), "
            "issued date, sold timestamp, inprint boolean, blurb text, cover bytea, rate real, code char(5), "
            "many bigint, key uuid, doc jsonb)"),
        QStringLiteral("create sequence if not exists numbers"),
        QStringLiteral("insert into book (id, title, price, issued, inprint) values "
                       "(1, 'Emma', 8.90, '1815-12-23', true), (2, 'Ulysses', 12.50, null, false)") };
    return statements;
}

const QStringList& MySqlTables()
{
    static const QStringList statements { QStringLiteral("drop table if exists book"),
        QStringLiteral(
            "create table book (id int not null, title varchar(40), price decimal(10,2), big decimal(30,6), "
            "issued date, sold datetime, inprint tinyint(1), blurb text, cover blob, rate float, code char(5), "
            "many bigint)"),
        QStringLiteral("create or replace procedure empty_book() delete from book"),
        QStringLiteral("insert into book (id, title, price, issued, inprint) values "
                       "(1, 'Emma', 8.90, '1815-12-23', 1), (2, 'Ulysses', 12.50, null, 0)") };
    return statements;
}

}

#define NEEDS_SERVER(VARIABLE, TABLES)                                                                                 \
    if (!Uses(VARIABLE, TABLES))                                                                                       \
    GTEST_SKIP() << VARIABLE " names no database"

TEST_F(PostgresTest, TellsTheTypesOfATable)
{
    NEEDS_SERVER("MORVANE_TEST_POSTGRESQL", PostgresTables());
    EXPECT_EQ(Described(QStringLiteral("select * from book where id = :id")),
        QStringLiteral("id:ftInteger title:ftWideString(40) price:ftBCD(10,2) big:ftFMTBcd(30,6) issued:ftDate "
                       "sold:ftTimeStamp inprint:ftBoolean blurb:ftWideMemo cover:ftBlob rate:ftSingle "
                       "code:ftFixedWideChar(5) many:ftLargeint key:ftGuid(38) doc:ftWideMemo"));
}

TEST_F(PostgresTest, BringsRowsInOrderAndStopsAtTheCap)
{
    NEEDS_SERVER("MORVANE_TEST_POSTGRESQL", PostgresTables());
    TStatement statement;
    statement.Text = QStringLiteral("select title, price, inprint from book order by id desc;");
    const auto rows = Access.Query(*Connection, statement, 1, {});
    ASSERT_EQ(rows.Rows.size(), 1);
    EXPECT_TRUE(rows.Truncated);
    EXPECT_EQ(rows.Rows[0][0].toString(), QStringLiteral("Ulysses"));
    EXPECT_EQ(rows.Rows[0][1].toString(), QStringLiteral("12.50"));
    EXPECT_EQ(rows.Rows[0][2], QVariant(false));
}

TEST_F(PostgresTest, FindsATableByItsNameInAnyCase)
{
    NEEDS_SERVER("MORVANE_TEST_POSTGRESQL", PostgresTables());
    TStatement statement;
    statement.Kind = TStatement::Table;
    statement.Text = QStringLiteral("BOOK");
    statement.Filter = { { QStringLiteral("ID"), 2 } };
    EXPECT_EQ(Access.Query(*Connection, statement, 10, {}).Rows.size(), 1);
}

TEST_F(PostgresTest, WritesNothing)
{
    NEEDS_SERVER("MORVANE_TEST_POSTGRESQL", PostgresTables());
    EXPECT_EQ(Failure([this] { NewQuery(QStringLiteral("select nextval('numbers')"))->Open(); }),
        QStringLiteral("qryBooks: cannot execute nextval() in a read-only transaction"));
    EXPECT_EQ(Failure([this] { Described(QStringLiteral("select * from nothing")); }),
        QStringLiteral("relation \"nothing\" does not exist"));
}

TEST_F(PostgresTest, LeavesThePasswordOutOfWhatGoesWrong)
{
    NEEDS_SERVER("MORVANE_TEST_POSTGRESQL", PostgresTables());
    Parameters.Password = QStringLiteral("wrong-word");
    Parameters.Database = QStringLiteral("wrong-word");
    const auto* driver = SqlDriver::Find(Parameters.Provider);
    const auto message = Failure([&] { const SqlSession session(*driver, Parameters); });
    EXPECT_NE(message, QString());
    EXPECT_FALSE(message.contains(QStringLiteral("wrong-word")));
}

TEST_F(MySqlTest, TellsTheTypesOfATable)
{
    NEEDS_SERVER("MORVANE_TEST_MYSQL", MySqlTables());
    EXPECT_EQ(Described(QStringLiteral("select * from book where id = :id")),
        QStringLiteral("id:ftInteger! title:ftWideString(40) price:ftBCD(10,2) big:ftFMTBcd(30,6) issued:ftDate "
                       "sold:ftDateTime inprint:ftBoolean blurb:ftWideMemo cover:ftBlob rate:ftSingle "
                       "code:ftFixedWideChar(5) many:ftLargeint"));
}

TEST_F(MySqlTest, BringsRowsInOrderAndStopsAtTheCap)
{
    NEEDS_SERVER("MORVANE_TEST_MYSQL", MySqlTables());
    TStatement statement;
    statement.Text = QStringLiteral("select title, title, price, inprint from book order by id desc;");
    const auto rows = Access.Query(*Connection, statement, 1, {});
    ASSERT_EQ(rows.Rows.size(), 1);
    EXPECT_TRUE(rows.Truncated);
    EXPECT_EQ(rows.Rows[0][0].toString(), QStringLiteral("Ulysses"));
    EXPECT_EQ(rows.Rows[0][2].toString(), QStringLiteral("12.50"));
    EXPECT_EQ(rows.Rows[0][3], QVariant(false));
    EXPECT_EQ(Access.Query(*Connection, statement, 10, {}).Rows.size(), 2);
}

TEST_F(MySqlTest, WritesNothing)
{
    NEEDS_SERVER("MORVANE_TEST_MYSQL", MySqlTables());
    TStatement procedure;
    procedure.Kind = TStatement::Procedure;
    procedure.Text = QStringLiteral("empty_book");
    EXPECT_EQ(Failure([&] { Access.Query(*Connection, procedure, 10, {}); }),
        QStringLiteral("Cannot execute statement in a READ ONLY transaction"));
    EXPECT_EQ(Failure([this] { Described(QStringLiteral("select * from nothing")); }),
        QStringLiteral("Table 'shop.nothing' doesn't exist"));
}

TEST_F(OdbcTest, ReachesADataSourceThatItsDriverManagerKnows)
{
    if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so")))
        GTEST_SKIP() << "no ODBC driver to try";
    SetStrProp(Connection, QStringLiteral("ProviderName"), QStringLiteral("ODBC"));
    SetStrProp(Connection, QStringLiteral("Database"),
        QStringLiteral("Driver=SQLite3;Database=") + File(QStringLiteral("shop.db")));
    auto* query = NewQuery(QStringLiteral("select TITLE, STOCK from BOOK where ID >= :ID or :ID is null order by ID"));
    query->Open();
    EXPECT_EQ(query->RecordCount(), 2);
    EXPECT_EQ(query->FieldByName(QStringLiteral("TITLE"))->DisplayText(), QStringLiteral("Emma"));
    query->FieldDefs().Update();
    EXPECT_EQ(query->FieldDefs().Items(0)->DataType(), ftWideString);
    EXPECT_EQ(query->FieldDefs().Items(1)->DataType(), ftInteger);
}

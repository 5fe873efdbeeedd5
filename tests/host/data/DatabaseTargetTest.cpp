#include "data/DatabaseTarget.h"

#include "rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Told(const TConnectionParameters& parameters)
{
    return QStringList { parameters.Provider, parameters.UserName, parameters.Password, parameters.Server,
        QString::number(parameters.Port), parameters.Database }
        .join(u'|');
}

}

TEST(DatabaseTarget, ReadsAServersAddress)
{
    EXPECT_EQ(Told(Retargeted({}, QStringLiteral("postgresql://jane:s%40cret@db.local:5433/shop"))),
        QStringLiteral("PostgreSQL|jane|s@cret|db.local|5433|shop"));
    EXPECT_EQ(
        Told(Retargeted({}, QStringLiteral("MariaDB://localhost/shop"))), QStringLiteral("MySQL|||localhost|0|shop"));
    EXPECT_EQ(Told(Retargeted({}, QStringLiteral("odbc:Shop"))), QStringLiteral("ODBC||||0|Shop"));
    EXPECT_EQ(
        Told(Retargeted({}, QStringLiteral("sqlite:///tmp/shop.db"))), QStringLiteral("SQLite||||0|/tmp/shop.db"));
}

TEST(DatabaseTarget, KeepsTheServerForAnotherDatabasesName)
{
    const TConnectionParameters stored { QStringLiteral("MySQL"), QStringLiteral("db"), 3307, QStringLiteral("live"),
        QStringLiteral("jane"), QStringLiteral("x") };
    EXPECT_EQ(Told(Retargeted(stored, QStringLiteral("test"))), QStringLiteral("MySQL|jane|x|db|3307|test"));
}

TEST(DatabaseTarget, KnowsASqliteFileWhenItSeesOne)
{
    const QTemporaryDir folder;
    const auto name = QDir(folder.path()).filePath(QStringLiteral("shop.db"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SQLite format 3");
    file.close();
    const TConnectionParameters stored { QStringLiteral("Oracle"), {}, 0, QStringLiteral("live"), {}, {} };
    EXPECT_EQ(Told(Retargeted(stored, name)), QStringLiteral("SQLite||||0|") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("something else");
    file.close();
    EXPECT_EQ(Told(Retargeted(stored, name)), QStringLiteral("Oracle||||0|") + name);
}

TEST(DatabaseTarget, RefusesASchemeThatNobodyReaches)
{
    EXPECT_THROW(Retargeted({}, QStringLiteral("oracle://db/shop")), EConvertError);
}

TEST(DatabaseTarget, TakesAFileFromTheFolderWithEitherSlash)
{
    EXPECT_EQ(DatabaseFile(QStringLiteral("..\\data\\shop.db"), QStringLiteral("/home/jane/project")),
        QStringLiteral("/home/jane/data/shop.db"));
    EXPECT_EQ(DatabaseFile(QStringLiteral("/var/shop.db"), QStringLiteral("/home")), QStringLiteral("/var/shop.db"));
    EXPECT_EQ(DatabaseFile(QStringLiteral(":memory:"), QStringLiteral("/home")), QStringLiteral(":memory:"));
}

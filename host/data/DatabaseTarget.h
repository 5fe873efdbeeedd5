#pragma once

#include "data/DataAccess.h"

// Says another database than a connection component does. `target` is
//   SCHEME://user:password@server:port/database   with sqlite, postgresql, mysql or odbc as scheme,
//   SCHEME:database                               the same without a server ("sqlite:shop.db", "odbc:Shop"),
//   the name of a SQLite file                      that file,
//   anything else                                 another database on the component's own server.
// A file name is taken from the working directory. Raises EConvertError for a scheme that nobody here can reach.
TConnectionParameters Retargeted(const TConnectionParameters& stored, const QString& target);

// The file that a connection means: with either kind of slash, from that folder when it is relative, and, where there
// is no file of that very name, one whose name differs in case alone. A file that is not there keeps its name.
QString DatabaseFile(const QString& name, const QString& folder);

/*
 * Builds the SQL text that creates tables, adds or alters columns and creates indexes; it executes
 * nothing. The dialect's words come from F members that are only read here, so they must be set
 * before any text is built. CreateTableSQL() gets its columns from CreateColumnText(), while
 * AddColumnSQL() and AlterColumnSQL() go through ColumnDefinition() and ColumnTypeText(). A new
 * field type therefore has to be handled on both paths.
 */
#include "store/TBaseTable.h"

namespace vl::server {

namespace {

bool isText(TFieldType t)
{
    return t == TFieldType::String || t == TFieldType::WideString;
}

// Doubles embedded quotes, so O'Neil becomes 'O''Neil'.
QString quoted(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

TBaseTable::TBaseTable(sserverType type)
    : m_serverType(type)
{
}

TBaseTable::~TBaseTable() = default;

QString TBaseTable::NowString() const
{
    return FNowString;
}

QString TBaseTable::WithIndex(const QString&) const
{
    return {};
}

QString TBaseTable::WithIsNull(const QString& fieldName, const QString& defString) const
{
    // defString goes in as SQL, so a text default must arrive already quoted.
    return QStringLiteral("Coalesce(") + fieldName + QLatin1Char(',') + defString + QLatin1Char(')');
}

QString TBaseTable::CheckTempTable(const QString&) const
{
    // An empty text tells CreateTableSQL() that no drop line is needed.
    return {};
}

// keySeen is carried from field to field of one table. The first AutoInc field sets it; a later
// one returns an empty text, which the caller takes as a column to leave out.
QString TBaseTable::CreateColumnText(const TBaseField& f, bool bAddAutoIncField, bool& keySeen) const
{
    const QString& n = f.fName;
    QString text;
    bool takesDefault = true;
    switch (f.fType) {
    case TFieldType::String:
    case TFieldType::WideString:
        text = n + QLatin1Char(' ') + FVarCharString + QStringLiteral(" (") + QString::number(f.fSize)
            + QStringLiteral(") ") + FCollateString;
        break;
    case TFieldType::Integer: text = n + QStringLiteral(" INTEGER"); break;
    case TFieldType::Boolean: text = n + QLatin1Char(' ') + FBooleanStr; break;
    case TFieldType::Float:
        // Always four decimals when created; fDecimal only applies to added columns.
        text = n + QLatin1Char(' ') + FDecimalText + QStringLiteral("(18, 4)");
        break;
    case TFieldType::DateTime: text = n + QLatin1Char(' ') + FDateTimeStr + QLatin1Char(' '); break;
    case TFieldType::Blob:
        text = n + QLatin1Char(' ') + FPictureString;
        takesDefault = false;
        break;
    case TFieldType::AutoInc:
        if (keySeen)
            return {};
        keySeen = true;
        // With bAddAutoIncField false the key is a plain INTEGER column that the database does not
        // number, so whoever inserts rows must supply its values.
        text = bAddAutoIncField ? n + QStringLiteral(" INTEGER NOT NULL ") + FAutoIncString
                                : n + QStringLiteral(" INTEGER ");
        takesDefault = false;
        break;
    case TFieldType::Memo:
        text = n + QLatin1Char(' ') + FTextString + QLatin1Char(' ') + FCollateString;
        takesDefault = false;
        break;
    }
    if (takesDefault && !f.fDefValue.isEmpty())
        text += DefaultText(f);
    return text;
}

QString TBaseTable::DefaultText(const TBaseField& f) const
{
    // A default of 0 gives DEFAULT '0' on a text column but DEFAULT 0 on an integer one. Defaults
    // of other types are inserted as raw SQL, which also allows an expression.
    return QStringLiteral(" DEFAULT ") + (isText(f.fType) ? quoted(f.fDefValue) : f.fDefValue.trimmed());
}

// Returns pieces of SQL in order, not one statement per line: an optional drop text, the opening
// of the CREATE, then one line per column. A definition without fields gives an empty list.
QStringList TBaseTable::CreateTableSQL(const TableDefinition& def, const QString& tableName, bool bAddAutoIncField,
                                       bool tempTable) const
{
    QStringList lines;
    if (def.fields.empty())
        return lines;
    if (tempTable) {
        const QString drop = CheckTempTable(tableName).trimmed();
        if (!drop.isEmpty())
            lines << drop;
    }
    lines << CreateTableText(FullTableName(tableName, tempTable), tempTable);

    QStringList columns;
    QString keyName;
    bool keySeen = false;
    for (const auto& f : def.fields) {
        const bool keyBefore = keySeen;
        const QString text = CreateColumnText(f, bAddAutoIncField, keySeen);
        if (text.isEmpty())
            continue;
        // Only the field that has just switched keySeen on names the key.
        if (!keyBefore && keySeen)
            keyName = f.fName;
        columns << text;
    }
    // Separators are added after the columns are collected, because a skipped field would
    // otherwise leave a stray comma.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        QString line = columns[i];
        if (i + 1 < columns.size()) {
            line += QLatin1Char(',');
        } else {
            // SQLite and Firebird declare the key on its column instead.
            const bool keyClause = !keyName.isEmpty() && m_serverType == sserverType::ssMSSQL;
            // With key ID and last column "QTY INTEGER", SQL Server gets "QTY INTEGER, Primary Key
            // (ID)) On [PRIMARY]"; the other engines get "QTY INTEGER)". The clause depends on a
            // key field being present, not on bAddAutoIncField.
            if (keyClause)
                line += QStringLiteral(", Primary Key (") + keyName + QLatin1Char(')');
            line += QLatin1Char(')');
            if (keyClause)
                line += QStringLiteral(" On [PRIMARY]");
        }
        lines << line;
    }
    return lines;
}

QString TBaseTable::ColumnTypeText(const TBaseField& f, bool withIdentity) const
{
    switch (f.fType) {
    case TFieldType::String:
    case TFieldType::WideString:
        return FAlterVarCharString + QLatin1Char('(') + QString::number(f.fSize) + QStringLiteral(") ")
            + FCollateString;
    case TFieldType::Integer: return QStringLiteral("INTEGER");
    case TFieldType::Boolean: return FBooleanStr;
    case TFieldType::Float:
        // Unlike in a new table, the scale follows the field: fDecimal 2 gives (18, 2).
        return FDecimalText + QStringLiteral("(18, ") + QString::number(f.fDecimal) + QLatin1Char(')');
    case TFieldType::DateTime: return FDateTimeStr + QLatin1Char(' ');
    case TFieldType::AutoInc:
        return withIdentity ? QStringLiteral("INTEGER NOT NULL ") + FAutoIncString : QStringLiteral("INTEGER ");
    case TFieldType::Blob: return FPictureString;
    case TFieldType::Memo: return FTextString + QLatin1Char(' ') + FCollateString;
    }
    return {};
}

QString TBaseTable::ColumnDefinition(const TBaseField& f, bool addDefault, bool withIdentity) const
{
    const QString type = ColumnTypeText(f, withIdentity);
    if (type.isEmpty())
        return {};
    QString text = f.fName + QLatin1Char(' ') + type;
    // Excludes the same three types as CreateColumnText(); keep the two in step.
    const bool takesDefault =
        f.fType != TFieldType::AutoInc && f.fType != TFieldType::Blob && f.fType != TFieldType::Memo;
    if (addDefault && takesDefault && !f.fDefValue.trimmed().isEmpty())
        text += DefaultText(f);
    // The terminator belongs to the added or altered column only; the lines of CreateTableSQL()
    // and the text of CreateIndexSQL() end without it.
    return text + FStatementEnd;
}

QString TBaseTable::AddColumnSQL(const QString& tableName, const TBaseField& field) const
{
    // Firebird numbers its keys from generators, never with an identity clause.
    const bool identity = m_serverType != sserverType::ssFirebird;
    return QStringLiteral("ALTER TABLE ") + tableName + QStringLiteral(" ADD ")
        + ColumnDefinition(field, true, identity);
}

QString TBaseTable::AlterColumnSQL(const QString& tableName, const TBaseField& field) const
{
    // SQL Server's ALTER COLUMN accepts neither a default nor an identity clause, so both are
    // switched off and an AutoInc field is written as plain INTEGER.
    return QStringLiteral("ALTER TABLE ") + tableName + QStringLiteral(" ALTER COLUMN ")
        + ColumnDefinition(field, false, false);
}

QString TBaseTable::CreateIndexSQL(const QString& indexName, const QString& tableName, const QStringList& columns) const
{
    // Names are joined in unquoted, so they must already be valid identifiers, and columns must
    // hold at least one, or the brackets stay empty.
    return QStringLiteral("Create Index ") + indexName + QStringLiteral(" ON ") + tableName + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace vl::server

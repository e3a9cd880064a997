/*
 * Connects ICU's Turkish rules to SQLite. registerTurkishText asks the current opener for a
 * collator and hands it to SQLite as the user data of the sort-key function; a null collator puts
 * the byte-order function under the same name, so the SQL texts stay the same. The lower-casing
 * function is registered either way. The opener is one atomic pointer shared by all registrations.
 */
#include "client/core/db/TurkishSqlite.h"

#include "client/core/db/DbError.h"
#include "client/core/db/TurkishSql.h"
#include "client/core/texts/TurkishCase.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <QVarLengthArray>

#include <atomic>

namespace vl::client {

namespace {

UCollator* openIcuTurkishCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("tr", &status);
    // ICU falls back to its root rules when it has no Turkish ones.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) {
        // A collator on fallback rules is still an open object, so it is closed before being given
        // up.
        if (collator)
            ucol_close(collator);
        return nullptr;
    }
    return collator;
}

std::atomic<TurkishCollatorOpener> g_openCollator{openIcuTurkishCollator};

void turkishSqliteSortKey(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        // NULL and numbers keep their type, and SQLite sorts NULL first, then numbers, then blobs
        // such as the keys.
        sqlite3_result_value(context, args[0]);
        return;
    }
    const auto* text = static_cast<const UChar*>(sqlite3_value_text16(args[0]));
    // For a TEXT value a null pointer means that the conversion to UTF-16 ran out of memory.
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // Asked after sqlite3_value_text16, which may convert the value; bytes are halved into UTF-16
    // units, so 6 bytes are 3 units.
    const int32_t length = sqlite3_value_bytes16(args[0]) / 2;
    const auto* collator = static_cast<const UCollator*>(sqlite3_user_data(context));
    // Most names' keys fit; a longer one is made again at its size.
    QVarLengthArray<uint8_t, 256> key(256);
    int32_t size = ucol_getSortKey(collator, text, length, key.data(), int32_t(key.size()));
    // ucol_getSortKey returns the size it needs even when the buffer is too small, so a 300-byte
    // key is detected here and made again.
    if (size > key.size()) {
        key.resize(size);
        size = ucol_getSortKey(collator, text, length, key.data(), int32_t(key.size()));
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since key is gone on return.
    sqlite3_result_blob(context, key.data(), size, SQLITE_TRANSIENT);
}

// Without Turkish rules: UTF-8 bytes order as the characters' codes do, and
// as a blob the key still sorts after every number, as ICU's does.
void plainSqliteSortKey(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        sqlite3_result_value(context, args[0]);
        return;
    }
    const unsigned char* text = sqlite3_value_text(args[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_blob(context, text, sqlite3_value_bytes(args[0]), SQLITE_TRANSIENT);
}

void turkishSqliteCloseCollator(void* collator)
{
    ucol_close(static_cast<UCollator*>(collator));
}

void turkishSqliteLower(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(args[0]));
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    const QString lower = turkishLower(QStringView(text, sqlite3_value_bytes16(args[0]) / 2));
    // The length is in bytes, two for each UTF-16 unit.
    sqlite3_result_text16(context, lower.utf16(), int(lower.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

TurkishOrder registerTurkishText(sqlite3* connection)
{
    constexpr int kFlags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    UCollator* collator = g_openCollator.load()();
    // SQLite releases the collator with the connection, or at once when the
    // registration fails.
    const int sortKey = collator
        ? sqlite3_create_function_v2(connection, TurkishSql::kSortKey, 1, kFlags, collator, turkishSqliteSortKey,
                                     nullptr, nullptr, turkishSqliteCloseCollator)
        : sqlite3_create_function_v2(connection, TurkishSql::kSortKey, 1,
                                     SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, plainSqliteSortKey,
                                     nullptr, nullptr, nullptr);
    // The || stops at the first failure, so sqlite3_errmsg still describes the registration that
    // failed.
    if (sortKey != SQLITE_OK
        || sqlite3_create_function_v2(connection, TurkishSql::kLower, 1, kFlags, nullptr, turkishSqliteLower, nullptr,
                                      nullptr, nullptr)
            != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(connection)));
    return collator ? TurkishOrder::Turkish : TurkishOrder::PlainText;
}

void setTurkishCollatorOpener(TurkishCollatorOpener opener)
{
    // Connections registered earlier keep the collator they have.
    g_openCollator.store(opener ? opener : openIcuTurkishCollator);
}

} // namespace vl::client

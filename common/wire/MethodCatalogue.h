#pragma once

// Every remote method of TvlServerMethods, listed once. The server's
// dispatcher, the client's proxy and the generated serverfunctions.js all
// read this table, so a method's verb, arguments and reply kind cannot drift
// apart between the two sides.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vl::wire {

// Downloads (and StartSend, StartRead) are GET; uploads are POST with the
// stream as the raw request body and the method name in double quotes.
enum class HttpVerb : std::uint8_t { Get, Post };

enum class ArgKind : std::uint8_t {
    Integer, // a 32-bit integer, parsed strictly
    Key,     // uS: the key of the last record the caller has, parsed as Integer
    Text,    // free text (the name of a stock count)
};

enum class ReplyKind : std::uint8_t {
    None,             // a procedure: empty reply body
    Plain,            // the stream as the adapter or store wrote it
    Zlib,             // the whole stream as one zlib stream, even when empty
    ZlibWhenNotEmpty, // compressed unless empty (pictures: empty ends the paging)
};

enum class MethodSource : std::uint8_t {
    Adapter, // the one ERP adapter, through the adapter queue
    Store,   // the server's own SQLite store; never waits for the adapter
};

struct MethodArg {
    const char* name;
    ArgKind kind;
    std::int32_t min; // inclusive range of an Integer or Key argument
    std::int32_t max;
};

struct MethodInfo {
    const char* name; // exactly as the remote interface spells it
    HttpVerb verb;
    std::uint8_t argCount;
    std::array<MethodArg, 2> args;
    bool takesStream; // the request body is the method's stream argument
    ReplyKind reply;
    MethodSource source;

    QString qName() const { return QString::fromLatin1(name); }
    std::span<const MethodArg> arguments() const { return {args.data(), argCount}; }
    // Uploads change the ERP: with no adapter they must fail, never succeed.
    bool isUpload() const { return verb == HttpVerb::Post; }
};

// All methods, in the order of their declaration.
std::span<const MethodInfo> methodCatalogue();

// Exact, case-sensitive look-up, as the REST layer routes by name.
const MethodInfo* findMethod(QStringView name);

// Strict integer argument: optional '-', decimal digits only, no spaces, no
// '+', within the argument's range. nullopt otherwise.
std::optional<std::int32_t> parseIntegerArg(QStringView text, const MethodArg& arg);

// REST paths under this prefix reach the remote methods.
inline constexpr const char* kRestPrefix = "/datasnap/rest/TvlServerMethods/";

} // namespace vl::wire

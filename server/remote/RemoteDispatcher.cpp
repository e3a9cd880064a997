/*
 * Checks a remote call against the method catalogue, runs it through TvlServerMethods and turns
 * its result or exception into a RemoteReply. handle() tests name, verb, arguments and stream in
 * that order, and the first failure ends the call before the method runs. dispatch() picks a pool
 * with poolFor() and runs handle() there, so several threads may be in handle() at once; it
 * changes no member of the dispatcher.
 */
#include "remote/RemoteDispatcher.h"

#include "core/ServerLog.h"
#include "remote/NoAdapterError.h"
#include "remote/TvlServerMethods.h"
#include "remote/UploadTooLargeError.h"

#include "core/Error.h"
#include "records/WireError.h"
#include "store/AdapterError.h"
#include "store/ServerFileError.h"

#include <limits>

namespace vl::server {

namespace {

// Enough workers that compression of one reply overlaps the next adapter
// call; more would only wait in the adapter queue.
constexpr int kAdapterCallers = 8;
// Log lines quote what the caller sent, cut to this length.
constexpr qsizetype kQuoteLength = 40;

// A text of 45 characters is shown as its first 40 followed by "..." inside the quotes; one of
// exactly 40 is shown whole.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + (text.size() > kQuoteLength ? text.left(kQuoteLength) + QStringLiteral("...") : text)
        + QLatin1Char('"');
}

QString verbName(wire::HttpVerb verb)
{
    return verb == wire::HttpVerb::Get ? QStringLiteral("GET") : QStringLiteral("POST");
}

// Returns nothing and fills error at the first argument that does not fit, so a method never sees
// a partly parsed list.
std::optional<RemoteArgs> parseArgs(const wire::MethodInfo& method, const QStringList& given, QString& error)
{
    const auto declared = method.arguments();
    if (given.size() != static_cast<qsizetype>(declared.size())) {
        error = QStringLiteral("%1 takes %2 argument(s), %3 given")
                    .arg(method.qName())
                    .arg(declared.size())
                    .arg(given.size());
        return std::nullopt;
    }
    RemoteArgs args;
    for (size_t i = 0; i < declared.size(); ++i) {
        const wire::MethodArg& declaredArg = declared[i];
        const QString& text = given.at(static_cast<qsizetype>(i));
        if (declaredArg.kind == wire::ArgKind::Text) {
            // A Text argument is taken as it came, with no check, and leaves its slot in integers
            // at 0.
            args.text = text;
            continue;
        }
        const std::optional<std::int32_t> value = wire::parseIntegerArg(text, declaredArg);
        if (!value) {
            // The range is named only when the catalogue narrows it: with a minimum of 0 the
            // message gives both limits, while the full 32-bit range gets the shorter text. The
            // caller's text is filled in last or together with the names, so a "%1" inside it is
            // not taken for a placeholder.
            const bool limited = declaredArg.min != std::numeric_limits<std::int32_t>::min()
                || declaredArg.max != std::numeric_limits<std::int32_t>::max();
            error = limited ? QStringLiteral("argument %1 of %2 must be a whole number from %3 to %4, not %5")
                                  .arg(QLatin1String(declaredArg.name), method.qName())
                                  .arg(declaredArg.min)
                                  .arg(declaredArg.max)
                                  .arg(quoted(text))
                            : QStringLiteral("argument %1 of %2 must be a whole number, not %3")
                                  .arg(QLatin1String(declaredArg.name), method.qName(), quoted(text));
            return std::nullopt;
        }
        // The index is the declared position, not a count of integers: with a Text argument first,
        // the integer after it lands in integers[1]. The array has two slots, so an integer
        // argument must be declared among the first two.
        args.integers[i] = *value;
    }
    return args;
}

} // namespace

RemoteDispatcher::RemoteDispatcher(const TvlServerMethods& methods, ServerLog& log)
    : m_methods(methods)
    , m_log(log)
{
    m_adapterCallers.setMaxThreadCount(kAdapterCallers);
    m_adapterCallers.setObjectName(QStringLiteral("AdapterCallers"));
    m_storeCallers.setObjectName(QStringLiteral("StoreCallers"));
}

RemoteDispatcher::~RemoteDispatcher()
{
    // Calls on the pools use this object, m_methods and m_log, so destruction blocks until they
    // have ended.
    waitForDone();
}

void RemoteDispatcher::waitForDone()
{
    m_adapterCallers.waitForDone();
    m_storeCallers.waitForDone();
}

QThreadPool* RemoteDispatcher::poolFor(const QString& method)
{
    const wire::MethodInfo* info = wire::findMethod(method);
    // A name the catalogue does not know goes to the store pool, where its 404 does not wait
    // behind adapter calls.
    return info && info->source == wire::MethodSource::Adapter ? &m_adapterCallers : &m_storeCallers;
}

RemoteReply RemoteDispatcher::handle(const RemoteRequest& request) const
{
    // Refusals are logged as warnings and quote the method as the caller sent it, since it may be
    // unknown; fail() below logs errors under the catalogue's name.
    const auto refuse = [&](int status, const QString& error) {
        m_log.warning(QStringLiteral("%1: %2 refused (%3): %4")
                          .arg(request.origin, quoted(request.method))
                          .arg(status)
                          .arg(error));
        return RemoteReply::failure(status, error);
    };

    const wire::MethodInfo* method = wire::findMethod(request.method);
    if (!method)
        return refuse(404, QStringLiteral("unknown method %1").arg(quoted(request.method)));
    // A TCP call carries no verb and skips this test.
    if (request.verb && *request.verb != method->verb)
        return refuse(405, QStringLiteral("%1 is called with %2").arg(method->qName(), verbName(method->verb)));
    QString argError;
    const std::optional<RemoteArgs> args = parseArgs(*method, request.args, argError);
    if (!args)
        return refuse(400, argError);
    // Only a stream that was sent but not wanted is refused; an upload with an empty body goes on
    // to its method.
    if (!method->takesStream && !request.body.isEmpty())
        return refuse(400, QStringLiteral("%1 takes no stream").arg(method->qName()));

    // logged: the error as the log has it, when it says more than the caller may see.
    const auto fail = [&](int status, const QString& error, const QString& logged = {}) {
        m_log.error(QStringLiteral("%1: %2 failed (%3): %4")
                        .arg(request.origin, method->qName())
                        .arg(status)
                        .arg(logged.isEmpty() ? error : logged));
        return RemoteReply::failure(status, error);
    };
    // The first handler that fits wins, so the one for std::exception must stay last or it could
    // hide the statuses 503, 413 and 400.
    try {
        return {200, m_methods.call(*method, *args, request.body), {}};
    } catch (const NoAdapterError&) {
        return refuse(503, QStringLiteral("no ERP adapter"));
    } catch (const UploadTooLargeError& e) {
        return refuse(413, e.message());
    } catch (const records::WireError& e) {
        return fail(400, e.message());
    } catch (const ServerFileError& e) {
        // The caller gets the text without the folder, and the log gets the one with the path.
        return fail(500, e.forDevice(), e.message());
    } catch (const AdapterError& e) {
        return fail(500, e.message());
    } catch (const std::exception& e) {
        return fail(500, vl::messageOf(e));
    }
}

} // namespace vl::server

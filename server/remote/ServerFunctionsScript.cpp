/*
 * Builds a JavaScript client from the method catalogue and keeps a copy of it on disk. generate()
 * writes a constructor and one shared call() function, then a short wrapper for each catalogue
 * entry that passes its verb, name and arguments to call(). refresh() compares file times and
 * calls generate() only when the script has to be written.
 */
#include "remote/ServerFunctionsScript.h"

#include "wire/MethodCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace vl::server {

namespace {

// The switch has no default, so a compiler can warn when a new reply kind lacks a note; the return
// after it serves values outside the enumeration.
const char* replyNote(wire::ReplyKind kind)
{
    switch (kind) {
    case wire::ReplyKind::None: return "no reply";
    case wire::ReplyKind::Plain: return "records";
    case wire::ReplyKind::Zlib: return "zlib-compressed records";
    case wire::ReplyKind::ZlibWhenNotEmpty: return "zlib-compressed unless empty";
    }
    return "records";
}

} // namespace

QByteArray ServerFunctionsScript::generate()
{
    QByteArray js;
    js += "// Remote methods of vlServer, generated from its method catalogue.\n"
          "// Each method returns a Promise of an ArrayBuffer; a failed call rejects\n"
          "// with the server's error text.\n"
          "\"use strict\";\n\n"
          "function TvlServerMethods(baseUrl, apiKey) {\n"
          "  this.baseUrl = (baseUrl || \"\") + \"";
    // The prefix goes unescaped into a JavaScript string literal, so it must hold no quote or
    // backslash.
    js += wire::kRestPrefix;
    // A GET of a method M with the argument "A/B" asks for M/A%2FB: the encoding keeps a slash
    // inside an argument from starting a new path segment. A POST sends the name between encoded
    // quotes, as %22M%22.
    js += "\";\n"
          "  this.apiKey = apiKey;\n"
          "}\n\n"
          "TvlServerMethods.prototype.call = function (verb, name, args, body) {\n"
          "  var path = verb === \"POST\" ? \"%22\" + name + \"%22\" : name;\n"
          "  for (var i = 0; i < args.length; i++) path += \"/\" + encodeURIComponent(String(args[i]));\n"
          "  return fetch(this.baseUrl + path, {\n"
          "    method: verb,\n"
          "    headers: { \"Authorization\": \"Bearer \" + this.apiKey },\n"
          "    body: body\n"
          "  }).then(function (reply) {\n"
          "    if (!reply.ok)\n"
          "      return reply.json().then(function (e) { throw new Error(e.error); });\n"
          "    return reply.arrayBuffer();\n"
          "  });\n"
          "};\n";
    for (const wire::MethodInfo& m : wire::methodCatalogue()) {
        QByteArrayList params;
        for (const wire::MethodArg& a : m.arguments())
            params.append(a.name);
        // The path arguments are joined before S is appended, so the stream appears in the
        // wrapper's parameters but not in its path. A POST method M with one argument a and a
        // stream becomes function (a, S), which calls this.call("POST", "M", [a], S).
        const QByteArray args = params.join(", ");
        if (m.takesStream)
            params.append("S");
        const bool post = m.verb == wire::HttpVerb::Post;
        js += "\n// " + QByteArray(replyNote(m.reply)) + "\n";
        js += "TvlServerMethods.prototype." + QByteArray(m.name) + " = function (" + params.join(", ") + ") {\n";
        js += "  return this.call(\"" + QByteArray(post ? "POST" : "GET") + "\", \"" + m.name + "\", [" + args + "], "
            + (m.takesStream ? "S" : "null") + ");\n};\n";
    }
    return js;
}

ServerFunctionsScript::Refresh ServerFunctionsScript::refresh(const QString& scriptPath, const QString& programFile,
                                                              QString* error)
{
    const QFileInfo script(scriptPath);
    const QFileInfo program(programFile);
    // A time that cannot be read is invalid and does not count as older; equal times do not
    // either, so such a script is kept if it exists.
    const bool older = script.lastModified().isValid() && program.lastModified().isValid()
        && script.lastModified() < program.lastModified();
    if (script.exists() && !older)
        return Refresh::Current;
    if (!QDir().mkpath(script.absolutePath())) {
        // error may be null when the caller does not want the reason.
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(script.absolutePath());
        return Refresh::Failed;
    }
    QSaveFile out(scriptPath);
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failure at any of
    // these steps leaves the previous script as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(generate()) < 0 || !out.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(scriptPath, out.errorString());
        return Refresh::Failed;
    }
    return Refresh::Written;
}

} // namespace vl::server

#include "BenchmarkOptions.h"

#include "BenchmarkBackOffice.h"

#include <QFileInfo>

namespace vl::bench {

std::optional<BenchmarkOptions> BenchmarkOptions::parse(const QStringList& arguments)
{
    BenchmarkOptions o;
    o.database = BenchmarkBackOffice::defaultPath();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--db") && i + 1 < arguments.size()) {
            o.database = arguments[++i];
        } else if (arguments[i] == QLatin1String("--page") && i + 1 < arguments.size()) {
            bool ok = false;
            o.page = arguments[++i].toInt(&ok);
            if (!ok || o.page < 1)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    o.database = QFileInfo(o.database).absoluteFilePath();
    return o;
}

} // namespace vl::bench

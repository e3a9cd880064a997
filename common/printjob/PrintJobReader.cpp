/*
 * Turns a byte stream into print jobs with a small state machine that keeps its place between
 * calls. feed() only buffers; next() does the parsing, cutting lines with takeLine() and passing
 * them to onLine(), which fills m_job and picks the next state, or moving raw bytes into the
 * block. A single feed() can hold several jobs, so next() has to be called until it gives nothing.
 * A failure sets m_failed, after which feed() and next() do nothing.
 */
#include "printjob/PrintJobReader.h"

#include "printjob/PrintJobWire.h"

#include <limits>

namespace vl::print {

namespace {

// A strictly decimal 32-bit integer: an optional '-' and digits, nothing else.
std::optional<qint64> decimalInt32(QByteArrayView text)
{
    // "-" alone and an empty line stop here for want of digits, and "+5" or " 5" fails in the
    // loop. "-0" is accepted as 0.
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.at(0) == '-';
    if (negative)
        ++i;
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is one above the largest qint32 because the sign is applied later:
        // "-2147483648" needs 2147483648 here, and the range check below turns away the same
        // digits without a sign. Stopping this early also keeps value far from overflowing 64
        // bits, however many digits follow.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

// Keeps a failure reason short: a line of 41 bytes or more is cut to its first 40 and marked with
// dots.
QString shown(const QByteArray& line)
{
    constexpr qsizetype kShown = 40;
    const QString text = asciiText(QByteArrayView(line).first(qMin(line.size(), kShown)));
    return line.size() > kShown ? text + QStringLiteral("...") : text;
}

} // namespace

PrintJobReader::PrintJobReader()
    : PrintJobReader(Limits{})
{
}

PrintJobReader::PrintJobReader(Limits limits)
    : m_limits(limits)
{
}

void PrintJobReader::feed(QByteArrayView bytes)
{
    if (m_failed)
        return;
    // Drop what has been consumed before the buffer grows again.
    if (m_pos > 0 && m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    } else if (m_pos > 4096 && m_pos * 2 > m_buffer.size()) {
        // Moving the unread tail costs time, so it waits until more than 4096 bytes and over half
        // the buffer are consumed. With m_pos at 5000, a buffer of 9000 bytes is compacted and one
        // of 12000 is left alone.
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(bytes.data(), bytes.size());
}

PrintJobReader::Event PrintJobReader::fail(const QString& reason)
{
    m_failed = true;
    m_buffer.clear();
    m_pos = 0;
    Event e;
    e.kind = Event::Kind::Failure;
    e.reason = reason;
    return e;
}

// An empty result means either that more bytes are needed or that the line is too long; only the
// second sets m_failure, which next() checks to tell them apart. m_pos moves only when a line is
// returned, so a partial line is scanned again from its start.
std::optional<QByteArray> PrintJobReader::takeLine()
{
    const qsizetype lf = m_buffer.indexOf('\n', m_pos);
    if (lf < 0) {
        // Room for the longest line and its CR; anything more cannot end well.
        if (m_buffer.size() - m_pos > m_limits.maxLineBytes + 1)
            m_failure = QStringLiteral("a line longer than %1 bytes").arg(m_limits.maxLineBytes);
        return std::nullopt;
    }
    qsizetype end = lf;
    // The test against m_pos keeps an empty line from looking at a byte before its own start.
    if (end > m_pos && m_buffer.at(end - 1) == '\r')
        --end;
    // Catches an overlong line whose LF is already in the buffer, which the check above does not
    // see.
    if (end - m_pos > m_limits.maxLineBytes) {
        m_failure = QStringLiteral("a line longer than %1 bytes").arg(m_limits.maxLineBytes);
        return std::nullopt;
    }
    QByteArray line = m_buffer.mid(m_pos, end - m_pos);
    m_pos = lf + 1;
    return line;
}

std::optional<PrintJobReader::Event> PrintJobReader::next()
{
    while (!m_failed) {
        if (m_state == State::Block) {
            // Block bytes are taken by count and never searched for line ends, so they may contain
            // LF. Whatever has arrived moves to the job at once, and bytes beyond m_size stay
            // buffered as the start of the next command line.
            const qsizetype missing = qsizetype(m_size) - m_job.block.size();
            const qsizetype take = qMin(missing, m_buffer.size() - m_pos);
            m_job.block.append(m_buffer.constData() + m_pos, take);
            m_pos += take;
            if (m_job.block.size() < m_size)
                return std::nullopt;
            Event e;
            e.kind = Event::Kind::Job;
            e.size = m_size;
            // The exchange hands the block over without a copy and leaves an empty job behind.
            e.job = std::exchange(m_job, Job{});
            m_state = State::Command;
            return e;
        }
        const std::optional<QByteArray> line = takeLine();
        if (!line) {
            if (!m_failure.isEmpty())
                return fail(m_failure);
            return std::nullopt;
        }
        // Most lines only change the state and give no event, so the loop goes on with the next
        // line or the block.
        if (std::optional<Event> e = onLine(*line))
            return e;
    }
    return std::nullopt;
}

// Until the size line has been read, received and size keep their defaults of 0 and -1.
std::optional<PrintJobReader::Unfinished> PrintJobReader::unfinishedJob() const
{
    if (m_failed || m_state == State::Command || !m_job.command)
        return std::nullopt;
    Unfinished u;
    u.command = m_job.command->name;
    if (m_state == State::Block) {
        u.received = m_job.block.size();
        u.size = m_size;
    }
    return u;
}

std::optional<PrintJobReader::Event> PrintJobReader::onLine(const QByteArray& line)
{
    switch (m_state) {
    case State::Command:
        m_job = Job{};
        // A line that names no command leaves the state at Command, so the next line is tried as a
        // command in turn.
        m_job.command = findPrintCommand(line);
        if (m_job.command) {
            m_extraRead = 0;
            m_state = m_job.command->extraLines > 0 ? State::Extra : State::Size;
        }
        return std::nullopt;
    case State::Extra:
        switch (m_extraRead++) {
        case 0: m_job.girisDepo = asciiText(line); break;
        case 1: m_job.cikisDepo = asciiText(line); break;
        default: m_job.personel = QString::fromUtf8(line); break;
        }
        // The counter was already raised in the switch, so with three extra lines it reaches 3
        // right after the third is stored.
        if (m_extraRead == m_job.command->extraLines)
            m_state = State::Size;
        return std::nullopt;
    case State::Size: {
        const std::optional<qint64> size = decimalInt32(line);
        if (!size)
            return fail(QStringLiteral("the size line \"%1\" is not a number").arg(shown(line)));
        if (*size <= 0) {
            Event e;
            e.kind = Event::Kind::EmptyJob;
            e.size = *size;
            e.job = std::exchange(m_job, Job{});
            m_state = State::Command;
            return e;
        }
        // Checked before the state changes, so no byte of an oversized block is collected into the
        // job.
        if (*size > m_limits.maxBlockBytes)
            return fail(QStringLiteral("a block of %1 bytes is larger than the limit of %2 bytes")
                            .arg(*size)
                            .arg(m_limits.maxBlockBytes));
        m_size = *size;
        m_state = State::Block;
        return std::nullopt;
    }
    // next() handles this state itself before it takes a line.
    case State::Block: break;
    }
    return std::nullopt;
}

} // namespace vl::print

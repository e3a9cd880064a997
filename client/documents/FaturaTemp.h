#pragma once

// The document form's scratch copy of its lines, TBLFATURATEMP: one row per
// line, keyed by its stock, unit and position (SIRANO); written as lines are
// added, merged or edited, deleted with the line, emptied when the form
// closes. Nothing reads it. Each call throws DbError.

namespace vl::client {

class TvlDM;
struct TFaturaSatirObject;

class FaturaTemp {
public:
    // dm must outlive this.
    explicit FaturaTemp(TvlDM& dm);

    // TempSatirSakla: updates the line's row, or inserts it.
    void save(const TFaturaSatirObject& line);
    // The line's row goes.
    void remove(const TFaturaSatirObject& line);
    // Every row goes.
    void clear();

private:
    TvlDM& m_dm;
};

} // namespace vl::client

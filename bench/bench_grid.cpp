// Filling a 10,000 x 30 grid through the grid helpers against a bare QStandardItemModel, and the
// export of that grid against writing the same cells with libxlsxwriter directly.
#include "benchenv.h"

#include "excelexport.h"
#include "spreadgrid.h"

#include <QBrush>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace {

// Times filling a SpreadGrid and exporting it, each next to the same cells written without the
// grid helpers. All measurements share the 300,000 strings of cellTexts, stored row by row, so
// they must be walked row first with a running index. setUpColumns has to precede fillGrid, which
// replaces the rows and keeps the columns. Both export measurements take their temporary folder
// from exportEnv.
constexpr int kRows = 10000;
constexpr int kCols = 30;

// The cells as a list screen writes them: a school name, a code, then quantities and amounts.
const std::vector<QString>& cellTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(size_t(kRows) * kCols);
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                // Row 1 holds a name, then 001, 2064, 3073, 4082 and a 0 in column 6, where r + c
                // is 7. The direct export has to tell the zero-padded codes from numbers.
                if (c == 1) t.push_back(QStringLiteral("서울중앙고등학교 %1").arg(r % 97));
                else if (c == 2) t.push_back(QStringLiteral("%1").arg(r % 1000, 3, 10, QLatin1Char('0')));
                else if ((r + c) % 7 == 0) t.push_back(QStringLiteral("0"));
                else t.push_back(QLocale::c().toString((r * 37 + c * 1009) % 2000000 - 1000));
            }
        }
        return t;
    }();
    return texts;
}

void setUpColumns(SpreadGrid& g)
{
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 2, 12632256, 3, true, false, 1);
    gsSpreadColSet(g, 1, QStringLiteral("학교"), spread::KindStatic, 20, 0, QStringLiteral("L"));
    gsSpreadColSet(g, 2, QStringLiteral("코드"), spread::KindStatic, 5, 0, QStringLiteral("M"));
    for (int c = 3; c <= kCols; ++c)
        gsSpreadColSet(g, c, QString::number(c), spread::KindStatic, 8, 0, QStringLiteral("R"));
    gsSpreadColsFrozen(g, 2);
}

// Grows the grid one row at a time, so 10,000 row additions are part of the cost, while the bare
// model gets its rows in one call. Redraw stays off from before the clearing until the last cell
// is written.
void fillGrid(SpreadGrid& g)
{
    const auto& texts = cellTexts();
    g.setReDraw(false);
    g.setMaxRows(0);
    size_t i = 0;
    for (int r = 1; r <= kRows; ++r) {
        g.setMaxRows(r);
        for (int c = 1; c <= kCols; ++c)
            gsSpreadSetTextColor(g, r, c, texts[i++], 255, QString(), QStringLiteral("N"));
    }
    g.setReDraw(true);
}

void BM_GridFillThroughHelpers(benchmark::State& state)
{
    SpreadGrid g;
    setUpColumns(g);
    for (auto _ : state) {
        // From the second round on this includes dropping the previous 10,000 rows, which
        // BM_GridFirstFill leaves out.
        fillGrid(g);
        // The bottom right cell is written last, so text there shows that the fill reached its
        // end.
        if (g.DataRowCnt() != kRows || g.text(kRows, kCols).isEmpty()) state.SkipWithError("grid not filled");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCH(BM_GridFillThroughHelpers)->Unit(benchmark::kMillisecond);

// The first fill of a new grid, whose views take the 10,000 rows at once.
void BM_GridFirstFill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<SpreadGrid>();
        setUpColumns(*g);
        state.ResumeTiming();
        fillGrid(*g);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCH(BM_GridFirstFill)->Unit(benchmark::kMillisecond);

void BM_StandardItemModelFill(benchmark::State& state)
{
    const auto& texts = cellTexts();
    QStandardItemModel model(0, kCols);
    for (auto _ : state) {
        // Deletes the previous round's items; the model owns whatever setItem is given.
        model.setRowCount(0);
        model.setRowCount(kRows);
        size_t i = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) model.setItem(r, c, new QStandardItem(texts[i++]));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCH(BM_StandardItemModelFill)->Unit(benchmark::kMillisecond);

struct ExportEnv {
    QTemporaryDir home;
    bool ready = false;
    QString error;
    // The variables are set before the database opens, so code that reads them during the opening
    // already sees them.
    ExportEnv()
    {
        qputenv("QUELMO_HOME", home.path().toUtf8());
        qputenv("QUELMO_NO_OPEN", "1");
        ready = benchOpenDatabase(&error);
    }
};

// Built once, on first use; a failed open is kept in the static and not tried again.
ExportEnv& exportEnv()
{
    static ExportEnv env;
    return env;
}

void BM_GridExport(benchmark::State& state)
{
    ExportEnv& env = exportEnv();
    if (!env.ready) {
        state.SkipWithError(env.error.toUtf8().constData());
        return;
    }
    SpreadGrid g;
    setUpColumns(g);
    fillGrid(g);
    for (auto _ : state) {
        const QString path = gsSpreadToExcel(QStringLiteral("매출[집계]"), kCols, g, QStringLiteral("   조회기간 : 20210101 ~ 20211231"));
        if (path.isEmpty()) state.SkipWithError("export failed");
        state.PauseTiming();
        // Untimed, and lets each round start without the last one's file.
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCH(BM_GridExport)->Unit(benchmark::kMillisecond);

// The same sheet written straight through libxlsxwriter from prepared values.
void BM_XlsxWriterDirect(benchmark::State& state)
{
    ExportEnv& env = exportEnv();
    const auto& texts = cellTexts();
    // Texts are parsed into these before the loop, so the baseline times libxlsxwriter and not the
    // conversion.
    struct Prepared {
        bool number;
        double value;
        QByteArray utf8;
    };
    std::vector<Prepared> cells;
    cells.reserve(texts.size());
    for (const QString& t : texts) {
        QString plain = t;
        plain.remove(QLatin1Char(','));
        bool ok = false;
        const double v = plain.toDouble(&ok);
        // 007 would parse as 7 but stays text to keep its zeros, while 123 becomes a number. A
        // lone 0 fails this test too and is let through on the next line.
        const bool number = ok && !t.startsWith(QLatin1Char('0'));
        cells.push_back({number || t == QLatin1String("0"), v, number ? QByteArray() : t.toUtf8()});
    }
    const QByteArray path = (env.home.path() + QStringLiteral("/direct.xlsx")).toUtf8();
    for (auto _ : state) {
        // workbook_close frees the workbook with its sheets and formats, so they are made anew
        // each round.
        lxw_workbook* wb = workbook_new(path.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        lxw_format* title = workbook_add_format(wb);
        format_set_align(title, LXW_ALIGN_CENTER);
        format_set_font_size(title, 16);
        lxw_format* whole = workbook_add_format(wb);
        format_set_num_format(whole, "#,##0_ ");
        worksheet_merge_range(ws, 0, 0, 0, kCols - 1, "매출[집계]", title);
        worksheet_merge_range(ws, 1, 0, 1, kCols - 1, "2021-11-08     조회기간", nullptr);
        for (int c = 0; c < kCols; ++c) worksheet_write_string(ws, 2, lxw_col_t(c), "헤더", nullptr);
        size_t i = 0;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                const Prepared& p = cells[i++];
                // Data starts at row index 3, below title, period line and headings. Only columns
                // from index 2 get the number format, so a numeric code such as 123 keeps the
                // default one.
                if (p.number) worksheet_write_number(ws, lxw_row_t(r + 3), lxw_col_t(c), p.value, c >= 2 ? whole : nullptr);
                else worksheet_write_string(ws, lxw_row_t(r + 3), lxw_col_t(c), p.utf8.constData(), nullptr);
            }
        }
        for (int c = 0; c < kCols; ++c) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 10, c >= 2 ? whole : nullptr);
        // The file is assembled and written in this call, so it belongs inside the timing.
        if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("close failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCH(BM_XlsxWriterDirect)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_GridFillThroughHelpers, BM_StandardItemModelFill);
BENCH_BESIDE(BM_GridFirstFill, BM_StandardItemModelFill);
BENCH_BESIDE(BM_GridExport, BM_XlsxWriterDirect);

}  // namespace

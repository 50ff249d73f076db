#pragma once
// Chart templates: a saved chart layout for one database or database group (which columns
// appear in which order, their titles and widths, the sort keys, optionally the page setup).
// ChartTemplate is one template; TemplateLibrary (templatelibrary.h) lists the templates of
// the template folder by database key and reads, saves and replaces them; templatefiles.h
// holds the binary form (read and written) and the text form (read only).

#include "platform/pstream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PgData;

struct TemplateColumn {
    std::string tag; // for a user column ("^" tag) the title identifies it
    std::optional<std::string> title;
    int storedWord = -1; // -1 for a new entry, 0 from the text form; carried along
    int width = -1;      // -1 keeps the column's width
    int sortRank = 0;    // 0 not a sort key
    bool ascending = true;
    bool visible = true;
    bool starred = false; // carried along
    bool hasSortType = false;
    int sortType = 0; // without sign; the direction is ascending
    bool hasExtraWord = false;
    int extraWord = 0;
    bool furtherFlag = false;
    bool linkFullText = false;

    bool operator==(const TemplateColumn&) const = default;
};

class ChartTemplate : public Streamable {
public:
    static constexpr const char* kStreamableName = "ChartTemplate";
    static constexpr std::uint16_t kVersion = 6;
    // Stored strings and names longer than this are refused as damage.
    static constexpr std::size_t kMaxColumns = 4096;

    ChartTemplate();
    ~ChartTemplate() override;
    ChartTemplate(const ChartTemplate&) = delete;
    ChartTemplate& operator=(const ChartTemplate&) = delete;

    const std::string& GetDatabase() const { return database_; }
    void SetDatabase(const char* key) { database_ = key ? key : ""; }
    const std::string& GetTitle() const { return title_; }
    void SetTitle(const char* title) { title_ = title ? title : ""; }
    const std::optional<std::string>& GetDefaultQuery() const { return defaultQuery_; }
    void SetDefaultQuery(const char* query);
    const std::optional<std::string>& GetInitialSearch() const { return initialSearch_; }
    void SetInitialSearch(const char* search);

    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    TemplateColumn* GetColumn(int index);
    const TemplateColumn* GetColumn(int index) const;
    int IndexOfTag(const char* tag) const;
    // Keeps the first entries, new ones at their defaults.
    void SetColumnCount(int count);
    // Copies the entry into the slot when the index is below the count.
    void SetColumn(int index, const TemplateColumn& column);
    void AddColumn(TemplateColumn column) { columns_.push_back(std::move(column)); }

    const PgData* GetPageSetup() const { return pageSetup_.get(); }
    // A copy of the page setup, or none for null.
    void SetPageSetup(const PgData* pageSetup);

    // The font records a template may carry (kept as stored, written back as read).
    const std::vector<std::vector<std::uint8_t>>& FontRecords() const { return fontRecords_; }

    const char* StreamableName() const override { return kStreamableName; }
    std::uint16_t StreamableVersion() const override { return kVersion; }
    void Write(opstream& os) const override;
    // Versions 1 to 6; raises XStreamError for damaged or hostile content.
    void Read(ipstream& is, std::uint16_t version) override;

private:
    std::string database_;
    std::string title_;
    std::optional<std::string> defaultQuery_;
    std::optional<std::string> initialSearch_;
    std::vector<std::vector<std::uint8_t>> fontRecords_;
    std::uint16_t fontRecordSize_ = 60;
    std::vector<TemplateColumn> columns_;
    std::unique_ptr<PgData> pageSetup_;
};

// Registers "ChartTemplate" with the stream registry.
void RegisterChartTemplateStreamable();

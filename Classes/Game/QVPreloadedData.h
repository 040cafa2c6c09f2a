#pragma once

namespace Quarvel {

class QVData;

// Keeps the preloaded part of the start-up answer: the opponents for the world map, the
// opponent-list refresh counters and the hero draw offers.
class QVPreloadedData {
public:
    // The hero draw offers, by the kind of draw.
    enum HERO_LOTTERY_TYPE {
        HERO_LOTTERY_FREE = 1,   // "hero_free_draw"
        HERO_LOTTERY_ONE = 2,    // "hero_one_draw"
        HERO_LOTTERY_TEN = 3,    // "hero_ten_draw"
    };

    static QVPreloadedData* shared();   // created on first use
    static void purge();
    void clear();   // drops the record

    // Keeps a copy of the record (a null record drops the one kept).
    void setup(QVData* record);
    // Stores a copy under the key, making the record when needed; an empty key or a null
    // record is ignored.
    void set(const char* key, QVData* record);
    QVData* getData() const { return data_; }   // borrowed, or null

    void setMapCostRefreshNum(int n);
    int getMapCostRefreshNum() const;
    void setMapFreeRefreshData(QVData* record);   // replaces "refresh_free"
    int getMapFreeRefreshNum() const;
    int getMapFreeRefreshLastTime() const;
    QVData* getAttackList() const;                // borrowed, or null
    QVData* getHeroLottery(int type) const;       // borrowed, or null
    void clearHeroLottery(int type);

private:
    QVPreloadedData() = default;
    ~QVPreloadedData();
    QVPreloadedData(const QVPreloadedData&) = delete;
    QVPreloadedData& operator=(const QVPreloadedData&) = delete;

    QVData* ensureData();

    QVData* data_ = nullptr;   // owned, null until set
};

} // namespace Quarvel

#pragma once

namespace Quarvel {

// The quick refill of the barracks: fills every barracks that has room with its unit.
class QVQuickAddInfoDlg {
public:
    static QVQuickAddInfoDlg* shared();   // created on first use
    static void purge();

    // Whether some finished barracks can take more units than it holds and trains.
    bool isNeedAddUnits() const;
    void openDialog() { ++openCount_; }
    unsigned getOpenCount() const { return openCount_; }

private:
    QVQuickAddInfoDlg() = default;
    QVQuickAddInfoDlg(const QVQuickAddInfoDlg&) = delete;
    QVQuickAddInfoDlg& operator=(const QVQuickAddInfoDlg&) = delete;

    unsigned openCount_ = 0;
};

} // namespace Quarvel

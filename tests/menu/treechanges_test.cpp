// Alt-X on trees that reach what must stay or that change under it: a
// drive's root, the batch or menu directory behind a link, the directory
// swapped for a link while the question waits, a subdirectory swapped
// while the tree goes, a mount inside it.  Each case checks the error row,
// that the report lists exactly what is gone, whether the item stays, and
// that a directory of sentinel files outside every drive is untouched.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu/maintenance/deletion.h"
#include "platform/drives.h"
#include "platform/treedelete.h"
#include "tests/menu/deletionrun.h"
#include "tests/support/mounts.h"
#include "tests/support/sentinel.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
class TreeChangesTest;

struct TreeCase {
    const char* name;
    // Made before Alt-X; a reason to skip the case, or "".
    std::function<std::string(TreeChangesTest&)> before;
    // Made while "Remove directory ... [Y/N]?" waits for its answer.
    std::function<void(TreeChangesTest&)> whileAsked;
    // Made when the walk is about to act on the entry of this DOS name.
    const char* duringAt;
    std::function<void(TreeChangesTest&)> during;
    bool asked;                 // the question came
    short result;               // of DeleteViewedProg
    const char* errorRow;       // row 25 at the end; "" for none
    Lines report;               // the report window's lines
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

// The tree of every case: C:\GAMES\UW2\ with A.EXE, SUB\S.DAT and Z.DAT.
const Lines kWholeReport = {
    " Deleting file C:\\GAMES\\UW2\\A.EXE", " Deleting file C:\\GAMES\\UW2\\SUB\\S.DAT",
    " Removing empty subdirectory C:\\GAMES\\UW2\\SUB", " Deleting file C:\\GAMES\\UW2\\Z.DAT",
    " Removing empty subdirectory C:\\GAMES\\UW2"};

class TreeChangesTest : public DeletionTest, public ::testing::WithParamInterface<TreeCase> {
protected:
    void SetUp() override {
        DeletionTest::SetUp();
        outside = std::make_unique<Sentinel>(drives->Root() + "/outside");
        drives->Write('C', "GAMES/UW2/A.EXE", "a");
        drives->Write('C', "GAMES/UW2/SUB/S.DAT", "s");
        drives->Write('C', "GAMES/UW2/Z.DAT", "z");
        drives->Write('C', "BATCH/KEEP.BAT", "keep");
        drives->Write('D', "D.DAT", "drive D");
    }
    void TearDown() override {
        SetTreeDeletionHook(nullptr);
        mounts.clear();                        // before the drives are removed
        DeletionTest::TearDown();
    }

public:
    std::string C(const std::string& rel) const { return drives->Path('C', rel); }
    std::string Moved() const { return drives->Root() + "/moved"; }
    std::string HostD() const { return drives->Host('D'); }
    // The tree's directory goes elsewhere and a link to `target` takes its place.
    void SwapTreeFor(const std::string& target) {
        fs::rename(C("GAMES/UW2"), Moved());
        fs::create_directory_symlink(target, C("GAMES/UW2"));
    }
    // Drive D: mapped at `hostDir` instead.
    void MapD(const std::string& hostDir) {
        fs::create_directories(hostDir);
        LoadDriveTable(("C=" + drives->Host('C') + ";D=" + hostDir).c_str());
    }
    std::string Mount(const std::string& source, const std::string& target) {
        mounts.push_back(std::make_unique<TestMount>(source, target));
        return mounts.back()->Mounted() ? "" : mounts.back()->Why();
    }
    std::unique_ptr<Sentinel> outside;
    std::vector<std::unique_ptr<TestMount>> mounts;
};

const char kRefusedDrive[] = "ERROR : The program directory holds the root of a drive: it cannot be deleted!";
const char kRefusedBatch[] = "ERROR : The program directory holds the batch directory: it cannot be deleted!";
const char kRefusedMenu[] = "ERROR : The program directory holds the menu program: it cannot be deleted!";
const char kOutside[] = "ERROR : The program directory lies outside its drive and cannot be deleted!";
const char kPartStayed[] = "ERROR : Part of the program directory could not be deleted: the item stays!";

const TreeCase kCases[] = {
    {"AnotherDrivesRootInsideTheTree",
     [](TreeChangesTest& t) { t.MapD(t.C("GAMES/UW2/DD")); return std::string(); }, nullptr, nullptr, nullptr,
     false, 0, kRefusedDrive, {}},
    {"AnotherDrivesRootThroughALinkInsideTheTree",
     [](TreeChangesTest& t) {
         fs::create_directories(t.C("STORE"));
         fs::create_directory_symlink(t.C("STORE"), t.C("GAMES/UW2/LINK"));
         t.MapD(t.C("GAMES/UW2/LINK/DD"));
         return std::string();
     },
     nullptr, nullptr, nullptr, false, 0, kRefusedDrive, {}},
    {"TheBatchDirectoryBehindALinkInsideTheTree",
     [](TreeChangesTest& t) {
         fs::create_directory_symlink(t.C("BATCH"), t.C("GAMES/UW2/BATCH"));
         snprintf(PathToBatch, sizeof PathToBatch, "C:\\GAMES\\UW2\\BATCH\\");
         return std::string();
     },
     nullptr, nullptr, nullptr, false, 0, kRefusedBatch, {}},
    {"TheMenuDirectoryBehindALinkInsideTheTree",
     [](TreeChangesTest& t) {
         fs::create_directory_symlink(t.C("MENU"), t.C("GAMES/UW2/MENU"));
         snprintf(ProgramPath, sizeof ProgramPath, "C:\\GAMES\\UW2\\MENU\\DOSPILOT");
         return std::string();
     },
     nullptr, nullptr, nullptr, false, 0, kRefusedMenu, {}},
    {"TheDirectoryBecomesALinkOutsideWhileTheQuestionWaits", nullptr,
     [](TreeChangesTest& t) { t.SwapTreeFor(t.outside->dir); }, nullptr, nullptr, true, 0, kOutside, {}},
    {"TheDirectoryBecomesALinkToTheBatchDirectoryWhileTheQuestionWaits", nullptr,
     [](TreeChangesTest& t) { t.SwapTreeFor(t.C("BATCH")); }, nullptr, nullptr, true, 0, kRefusedBatch, {}},
    {"TheDirectoryBecomesALinkToAnotherDrivesRootWhileTheQuestionWaits", nullptr,
     [](TreeChangesTest& t) { t.SwapTreeFor(t.HostD()); }, nullptr, nullptr, true, 0, kOutside, {}},
    {"ASubdirectoryBecomesALinkOutsideWhileTheTreeGoes", nullptr, nullptr, "C:\\GAMES\\UW2\\SUB",
     [](TreeChangesTest& t) {
         fs::rename(t.C("GAMES/UW2/SUB"), t.Moved());
         fs::create_directory_symlink(t.outside->dir, t.C("GAMES/UW2/SUB"));
     },
     true, 1, "",
     {" Deleting file C:\\GAMES\\UW2\\A.EXE", " Deleting file C:\\GAMES\\UW2\\SUB",
      " Deleting file C:\\GAMES\\UW2\\Z.DAT", " Removing empty subdirectory C:\\GAMES\\UW2"}},
    {"ABindMountInsideTheTree",
     [](TreeChangesTest& t) {
         fs::create_directories(t.C("GAMES/UW2/MNT"));
         return t.Mount(t.outside->dir, t.C("GAMES/UW2/MNT"));
     },
     nullptr, nullptr, nullptr, true, 0, kPartStayed,
     {" Deleting file C:\\GAMES\\UW2\\A.EXE", " Skipping mount point C:\\GAMES\\UW2\\MNT",
      " Deleting file C:\\GAMES\\UW2\\SUB\\S.DAT", " Removing empty subdirectory C:\\GAMES\\UW2\\SUB",
      " Deleting file C:\\GAMES\\UW2\\Z.DAT", " Keeping subdirectory C:\\GAMES\\UW2"}},
    {"NothingChanges", nullptr, nullptr, nullptr, nullptr, true, 1, "", kWholeReport},
};

TEST_P(TreeChangesTest, AltX) {
    const TreeCase& c = GetParam();
    std::string skip = c.before ? c.before(*this) : "";
    if (!skip.empty()) GTEST_SKIP() << skip;
    int index = ShowItem("C:", "\\GAMES\\UW2\\");
    ASSERT_GE(index, 0);
    std::string batchBefore = Snapshot(C("BATCH")), driveD = Snapshot(drives->Host('D'));
    ClrScr();
    if (c.whileAsked) headless::Action([&] { c.whileAsked(*this); });
    headless::Idle(1);
    headless::Keys("y");
    int changes = 0;
    if (c.during)
        SetTreeDeletionHook([&](const std::string& dosName, const std::string&) {
            if (dosName == c.duringAt && changes++ == 0) c.during(*this);
        });

    EXPECT_EQ(DeleteViewedProg(parsed, index), c.result);
    EXPECT_EQ(headless::Pending() == 0, c.asked) << "the question was asked exactly when the tree may go";
    if (c.during) {
        EXPECT_EQ(changes, 1);
    }
    EXPECT_EQ(Trim(Row(25)), c.errorRow[0] ? c.errorRow : (c.asked ? "Please wait" : ""));
    EXPECT_EQ(ReportRows(), c.report) << ScreenText();
    EXPECT_EQ(Listed(), c.result == 0) << "the item leaves the menu only with its whole tree";
    EXPECT_EQ(drives->Exists('C', "MENU/MENULIST.DAT"), c.result == 1);
    EXPECT_TRUE(outside->Intact());
    EXPECT_EQ(Snapshot(drives->Host('D')), driveD);
    EXPECT_EQ(Snapshot(C("BATCH")), batchBefore);
    if (c.report.empty()) {
        EXPECT_TRUE(fs::exists(C("GAMES/UW2/Z.DAT")) || fs::exists(Moved() + "/Z.DAT")) << "nothing was deleted";
        EXPECT_TRUE(fs::exists(C("GAMES/UW2/SUB/S.DAT")) || fs::exists(Moved() + "/SUB/S.DAT"));
    }
    if (c.during) {
        EXPECT_TRUE(fs::exists(Moved() + "/S.DAT")) << "what was moved away is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, TreeChangesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

}  // namespace

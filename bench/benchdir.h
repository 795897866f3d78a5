// A benchmark's own temporary directory: made when it is first asked for,
// removed with everything in it when the benchmark program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchDirectory {
public:
    BenchDirectory() = default;
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    ~BenchDirectory() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    const std::string& Path() {
        if (root_.empty()) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "harbourne-bench-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) std::abort();
            root_ = tmpl;
        }
        return root_;
    }

private:
    std::string root_;
};

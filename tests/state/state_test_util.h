// Helpers of the state tests: fixtures, temporary folders and files.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "state/bvf.h"

inline std::string fixture_text(const std::string& name)
{
    std::ifstream in(std::string(VM_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void put_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Replaces the first occurrence of from (which must be there) by to.
inline std::string edit(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Everything up to and including the first occurrence of mark.
inline std::string cut_after(const std::string& text, const std::string& mark)
{
    size_t at = text.find(mark);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << mark;
    return text.substr(0, at == std::string::npos ? text.size() : at + mark.size());
}

// A fresh folder under the system's temporary folder, removed with its files at the end.
class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/vm_state_XXXXXX";
        char* d = mkdtemp(tmpl);
        EXPECT_NE(d, nullptr);
        path_ = d ? d : "/tmp";
    }
    ~TempDir()
    {
        std::string cmd = "chmod -R u+w '" + path_ + "' && rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << path_;
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The record is too large for the stack.
template <typename T>
std::unique_ptr<T, FreeDeleter> zalloc_record()
{
    return std::unique_ptr<T, FreeDeleter>(static_cast<T*>(std::calloc(1, sizeof(T))));
}

// pelmira-get as a child process against the loopback test server.
#include "support/TestServer.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

using namespace nettest;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tool's path; Windows builds under Wine get a Linux path in the environment.
std::string ToolPath() {
    const char* p = std::getenv("PELMIRA_GET");
    if (p == nullptr) return {};
    std::string path = p;
#ifdef _WIN32
    if (!path.empty() && path[0] == '/') {
        for (char& c : path) c = c == '/' ? '\\' : c;
        path = "Z:" + path;
    }
#endif
    return path;
}

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::string& args) {
    testing_support::TempDir dir;
    const std::string out = dir.Join("out"), err = dir.Join("err");
    std::string command = "\"" + ToolPath() + "\" " + args + " > \"" + out + "\" 2> \"" + err + "\"";
#ifdef _WIN32
    // cmd.exe strips one pair of outer quotes from the whole line.
    command = "\"" + command + "\"";
#endif
    int rc = std::system(command.c_str());
#ifndef _WIN32
    rc = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
#endif
    return {rc, ReadFile(out), ReadFile(err)};
}

TEST(PelmiraGet, FetchesUrlsInOrderAndReportsFailuresOnStderr) {
    if (ToolPath().empty()) GTEST_SKIP() << "PELMIRA_GET not set";
    int freePort = 0;
    {
        TestServer probe({});
        freePort = probe.Port();
    }
    const std::string binary("\0\r\n\x1a\xff\n", 6);
    TestServer server(
        {{Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n" + binary), Read(),
          Send("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nnf"), Hold()},
         {Read(), Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\n\r\n"), Hold()}});
    const ToolRun r = RunTool(server.Url("/one") + " " + server.Url("/two") +
                              " http://127.0.0.1:" + std::to_string(freePort) + "/ " + server.Url("/three"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, binary + "abc");
    EXPECT_EQ(r.err,
              "ENetHTTPProtocolException: HTTP/1.1 404 Not Found\n"
              "ENetSocketError: Socket Error # 10061\r\nConnection refused.\n");
    // The refused URL named another target, which closed the kept-alive
    // connection; the last URL needed a second one.
    EXPECT_TRUE(server.WaitDone());
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.Accepted(), 2);
}

TEST(PelmiraGet, ExitsZeroWhenEveryUrlSucceedsAndStoresProxyOptions) {
    if (ToolPath().empty()) GTEST_SKIP() << "PELMIRA_GET not set";
    TestServer server({{Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\na"), Read(),
                        Send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nb"), Hold()}});
    const ToolRun r = RunTool(server.Url("/1") + " " + server.Url("/2"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ab");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(server.Accepted(), 1);

    const ToolRun bad = RunTool("--proxy nohostport " + server.Url("/"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("usage: pelmira-get"), std::string::npos);
}

}  // namespace

namespace {

using namespace nettest;

std::string ProxiedHead(const std::string& url, const std::string& host, const std::string& extra) {
    return "GET " + url + " HTTP/1.1\r\nHost: " + host +
           "\r\nAccept: text/html, */*\r\nAccept-Encoding: identity\r\n"
           "User-Agent: Mozilla/3.0 (compatible; Pelmira)\r\n" +
           extra + "\r\n";
}

TEST(PelmiraGet, ProxyOptionsSendAbsoluteUrlsAndBasicCredentialsToTheProxy) {
    if (ToolPath().empty()) GTEST_SKIP() << "PELMIRA_GET not set";
    TestServer proxy({{Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nab"), Read(),
                       Send("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n"
                            "Content-Length: 0\r\n\r\n"),
                       Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\ncd"), Hold()}});
    const ToolRun r = RunTool("--proxy 127.0.0.1:" + std::to_string(proxy.Port()) +
                              " --proxy-user proxyuser --proxy-pass p4ss:word --proxy-basic"
                              " \"http://versions.example/ver/get.php?title=x\" http://versions.example:8080/two"
                              " http://versions.example:80/three");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "abcd");
    EXPECT_EQ(r.err, "ENetHTTPProtocolException: HTTP/1.1 407 Proxy Authentication Required\n");
    EXPECT_TRUE(proxy.WaitDone());
    const std::string auth = "Proxy-Authorization: Basic cHJveHl1c2VyOnA0c3M6d29yZA==\r\n";
    EXPECT_EQ(
        proxy.Requests(),
        (std::vector<std::string>{ProxiedHead("http://versions.example/ver/get.php?title=x", "versions.example", auth),
                                  ProxiedHead("http://versions.example:8080/two", "versions.example:8080", auth),
                                  ProxiedHead("http://versions.example/three", "versions.example", auth)}));
    EXPECT_EQ(proxy.Accepted(), 1);
}

TEST(PelmiraGet, ProxyCredentialsStayOffDirectRequestsAndPortZeroFails) {
    if (ToolPath().empty()) GTEST_SKIP() << "PELMIRA_GET not set";
    TestServer proxy({{Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nz"), Hold()}});
    const ToolRun userOnly = RunTool("--proxy 127.0.0.1:" + std::to_string(proxy.Port()) +
                                     " --proxy-user u --proxy-pass p http://v.example/");
    EXPECT_EQ(userOnly.exitCode, 0);
    EXPECT_EQ(userOnly.out, "z");
    EXPECT_TRUE(proxy.WaitDone());
    EXPECT_EQ(proxy.Requests(), std::vector<std::string>{ProxiedHead("http://v.example/", "v.example", "")});

    TestServer origin(
        {{Read(), Send("HTTP/1.1 200 OK\r\nSet-Cookie2: b=2; Port=\"80,x\"\r\nContent-Length: 1\r\n\r\ny"), Hold()},
         {Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\ny"), Hold()}});
    const std::string host = "127.0.0.1:" + std::to_string(origin.Port());
    const ToolRun direct =
        RunTool("--proxy-user u --proxy-pass p --proxy-basic " + origin.Url("/a") + " " + origin.Url("/b"));
    EXPECT_EQ(direct.exitCode, 1);
    EXPECT_EQ(direct.out, "y");
    EXPECT_EQ(direct.err, "ECookieConvertError: 'x' is not a valid integer value\n");
    EXPECT_TRUE(origin.WaitDone());
    EXPECT_EQ(origin.Requests(), (std::vector<std::string>{ProxiedHead("/a", host, ""), ProxiedHead("/b", host, "")}));

    const ToolRun noPort = RunTool("--proxy 127.0.0.1:0 http://v.example/");
    EXPECT_EQ(noPort.exitCode, 1);
    EXPECT_EQ(noPort.out, "");
    EXPECT_EQ(noPort.err, "ENetPortRequired: \n");
}

}  // namespace

// The client through a proxy and with credentials, against the loopback server
// acting as proxy or as origin: exact request heads, outcomes and connections.
#include "support/WireSteps.h"

#include <gtest/gtest.h>

namespace {

using namespace nettest;

const char kOk2[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi";
const char k407Basic[] =
    "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
    "Content-Length: 3\r\n\r\nno!";
const char k407Line[] = "ENetHTTPProtocolException: HTTP/1.1 407 Proxy Authentication Required";
const char k401Basic[] =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"versions\"\r\nContent-Length: 3\r\n\r\nno!";
const char k401Line[] = "ENetHTTPProtocolException: HTTP/1.1 401 Unauthorized";
const std::string kOrigin = "127.0.0.1:{port}";

// Proxy on, with Basic credentials.
std::function<void(net::TNetHTTP&, int)> ProxyWithBasic(std::string user, std::string pass) {
    return [user, pass](net::TNetHTTP& c, int port) {
        ViaProxy(c, port);
        c.ProxyParams.ProxyUsername = user;
        c.ProxyParams.ProxyPassword = pass;
        c.ProxyParams.BasicAuthentication = true;
    };
}

// A handler that always supplies the same proxy credentials.
std::function<void(net::TNetHTTP&, int)> ProxyWithHandler() {
    return [](net::TNetHTTP& c, int port) {
        ViaProxy(c, port);
        c.HTTPOptions |= net::hoInProcessAuth;
        c.OnProxyAuthorization = [](net::TNetAuthentication&, net::TNetAuthenticationCredentials& cred) {
            cred.Username = "alice";
            cred.Password = "s3cret";
            return true;
        };
    };
}

std::vector<SteppedCase> ProxyCases() {
    return {
        {"absolute URLs with the origin's Host line; port 80 is dropped, 8080 kept",
         {{Read(), Send(kOk2), Read(), Send(kOk2), Read(), Send(kOk2), Hold()}},
         {{ViaProxy, "http://versions.example/ver/get.php?title=A%20B&ver=1#frag", "body:hi"},
          {{}, "http://versions.example:80/ver/put.php?x=1", "body:hi"},
          {{}, "http://versions.example:8080/a/b", "body:hi"}},
         {Head("http://versions.example/ver/get.php?title=A%20B&ver=1", "versions.example"),
          Head("http://versions.example/ver/put.php?x=1", "versions.example"),
          Head("http://versions.example:8080/a/b", "versions.example:8080")},
         1},
        {"a proxy without a port fails before connecting",
         {{Read(), Send(kOk2), Hold()}},
         {{[](net::TNetHTTP& c, int) { c.ProxyParams.SetProxyServer("127.0.0.1"); }, "http://v.example/",
           "ENetPortRequired: "},
          {[](net::TNetHTTP& c, int) { c.ProxyParams.SetProxyPort(0); }, "http://v.example/", "ENetPortRequired: "},
          {ViaProxy, "http://v.example/", "body:hi"}},
         {Head("http://v.example/", "v.example")},
         1},
        {"Proxy-Connection close from the proxy makes the next request connect anew",
         {{Read(), Send("HTTP/1.1 200 OK\r\nProxy-Connection: close\r\nContent-Length: 2\r\n\r\nhi"), Hold()},
          {Read(), Send(kOk2), Hold()}},
         {{ViaProxy, "http://v.example/a", "body:hi"}, {{}, "http://v.example/b", "body:hi"}},
         {Head("http://v.example/a", "v.example"), Head("http://v.example/b", "v.example")},
         2},
        {"an HTTP/1.0 client asks the proxy for keep-alive and keeps it when answered",
         {{Read(), Send("HTTP/1.0 200 OK\r\nProxy-Connection: Keep-Alive\r\nContent-Length: 2\r\n\r\nhi"), Read(),
           Send("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi"), Hold()},
          {Read(), Send(kOk2), Hold()}},
         {{[](net::TNetHTTP& c, int port) {
               ViaProxy(c, port);
               c.ProtocolVersion = net::TNetHTTPProtocolVersion::pv1_0;
           },
           "http://v.example/a", "body:hi"},
          {{}, "http://v.example/b", "body:hi"},
          {{}, "http://v.example/c", "body:hi"}},
         {Head("http://v.example/a", "v.example", "", "1.0", "Proxy-Connection: keep-alive\r\n"),
          Head("http://v.example/b", "v.example", "", "1.0", "Proxy-Connection: keep-alive\r\n"),
          Head("http://v.example/c", "v.example", "", "1.0", "Proxy-Connection: keep-alive\r\n")},
         2},
        {"proxy credentials lose their outer blanks and never go to the origin",
         {{Read(), Send(kOk2), Read(), Send(kOk2), Hold()}},
         {{ProxyWithBasic(" u ", " p w "), "http://v.example/", "body:hi"},
          // The same address directly: the connection matches and is kept.
          {[](net::TNetHTTP& c, int) { c.ProxyParams.SetProxyServer(""); }, "http://127.0.0.1:{port}/d", "body:hi"}},
         {Head("http://v.example/", "v.example", "Proxy-Authorization: Basic dTpwIHc=\r\n"), Head("/d", kOrigin)},
         1},
        {"empty proxy credentials send a lone colon",
         {{Read(), Send(kOk2), Hold()}},
         {{ProxyWithBasic("", ""), "http://v.example/", "body:hi"}},
         {Head("http://v.example/", "v.example", "Proxy-Authorization: Basic Og==\r\n")},
         1},
        {"changed credentials count only after the proxy port changed value",
         {{Read(), Send(kOk2), Read(), Send(kOk2), Read(), Send(kOk2), Read(), Send(kOk2), Hold()}},
         {{ProxyWithBasic("user", "secret"), "http://v.example/1", "body:hi"},
          {[](net::TNetHTTP& c, int) {
               c.ProxyParams.ProxyPassword = "newsecret";
               c.ProxyParams.BasicAuthentication = false;
           },
           "http://v.example/2", "body:hi"},
          // Same server in other letters and the same port: nothing changes value.
          {[](net::TNetHTTP& c, int port) {
               c.ProxyParams.SetProxyServer("127.0.0.1");
               c.ProxyParams.SetProxyPort(port);
               c.ProxyParams.BasicAuthentication = true;
           },
           "http://v.example/3", "body:hi"},
          {[](net::TNetHTTP& c, int port) {
               c.ProxyParams.SetProxyPort(port + 1);
               c.ProxyParams.SetProxyPort(port);
           },
           "http://v.example/4", "body:hi"}},
         {Head("http://v.example/1", "v.example", "Proxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"),
          Head("http://v.example/2", "v.example", "Proxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"),
          Head("http://v.example/3", "v.example", "Proxy-Authorization: Basic dXNlcjpzZWNyZXQ=\r\n"),
          Head("http://v.example/4", "v.example", "Proxy-Authorization: Basic dXNlcjpuZXdzZWNyZXQ=\r\n")},
         1},
        {"a 407 naming Basic fails and leaves empty credentials for the proxy only",
         {{Read(), Send(k407Basic), Read(), Send(kOk2), Read(), Send(kOk2), Hold()}},
         {{ViaProxy, "http://v.example/a", k407Line},
          {{}, "http://v.example/b", "body:hi"},
          {[](net::TNetHTTP& c, int) { c.ProxyParams.SetProxyServer(""); }, "http://127.0.0.1:{port}/c", "body:hi"}},
         {Head("http://v.example/a", "v.example"),
          Head("http://v.example/b", "v.example", "Proxy-Authorization: Basic Og==\r\n"), Head("/c", kOrigin)},
         1},
        {"a 407 whose first challenge names an unknown scheme changes nothing",
         {{Read(),
           Send("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Negotiate\r\n"
                "Proxy-Authenticate: Basic realm=\"proxy\"\r\nContent-Length: 0\r\n\r\n"),
           Read(), Send(kOk2), Hold()}},
         {{ViaProxy, "http://v.example/a", k407Line}, {{}, "http://v.example/b", "body:hi"}},
         {Head("http://v.example/a", "v.example"), Head("http://v.example/b", "v.example")},
         1},
        {"a 407 from an origin reached directly leaves nothing for the origin",
         {{Read(), Send(k407Basic), Read(), Send(kOk2), Hold()}},
         {{{}, "http://127.0.0.1:{port}/a", k407Line}, {{}, "http://127.0.0.1:{port}/b", "body:hi"}},
         {Head("/a", kOrigin), Head("/b", kOrigin)},
         1},
        {"a proxy handler answers a 407 within the same Get",
         {{Read(), Send(k407Basic), Read(), Send(kOk2), Hold()}},
         {{ProxyWithHandler(), "http://v.example/a", "body:hi"}},
         {Head("http://v.example/a", "v.example"),
          Head("http://v.example/a", "v.example", "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n")},
         1},
        {"a proxy that keeps refusing is given up after three answers",
         {{Read(), Send(k407Basic), Read(), Send(k407Basic), Read(), Send(k407Basic), Read(), Send(k407Basic), Hold()}},
         {{ProxyWithHandler(), "http://v.example/a", k407Line}},
         {Head("http://v.example/a", "v.example"),
          Head("http://v.example/a", "v.example", "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n"),
          Head("http://v.example/a", "v.example", "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n"),
          Head("http://v.example/a", "v.example", "Proxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n")},
         1},
        {"a 401 naming Basic fails and later requests carry empty server credentials",
         {{Read(), Send(k401Basic), Read(), Send(kOk2), Hold()}},
         {{{}, "http://127.0.0.1:{port}/a", k401Line}, {{}, "http://127.0.0.1:{port}/b", "body:hi"}},
         {Head("/a", kOrigin), Head("/b", kOrigin, "Authorization: Basic Og==\r\n")},
         1},
        {"server credentials from the URL answer a 401 with the next request, not as a body",
         {{Read(), Send(k401Basic), Read(), Send(kOk2), Hold()}},
         {{{}, "http://u:pw@127.0.0.1:{port}/a", k401Line}, {{}, "http://127.0.0.1:{port}/b", "body:hi"}},
         {Head("/a", kOrigin), Head("/b", kOrigin, "Authorization: Basic dTpwdw==\r\n")},
         1},
        {"with in-process authentication URL credentials answer a 401 within the same Get",
         {{Read(), Send(k401Basic), Read(), Send(kOk2), Hold()}},
         {{[](net::TNetHTTP& c, int) { c.HTTPOptions |= net::hoInProcessAuth; }, "http://u:pw@127.0.0.1:{port}/a",
           "body:hi"}},
         {Head("/a", kOrigin), Head("/a", kOrigin, "Authorization: Basic dTpwdw==\r\n")},
         1},
        {"server and proxy credentials together, in their order",
         {{Read(), Send(k401Basic), Read(), Send("HTTP/1.1 200 OK\r\nSet-Cookie: s=1\r\nContent-Length: 2\r\n\r\nhi"),
           Read(), Send(kOk2), Hold()}},
         {{ProxyWithBasic("u", "p w"), "http://u:pw@v.example/a", k401Line},
          {{}, "http://v.example/b", "body:hi"},
          {{}, "http://v.example/c", "body:hi"}},
         {Head("http://v.example/a", "v.example", "Proxy-Authorization: Basic dTpwIHc=\r\n"),
          Head("http://v.example/b", "v.example",
               "Authorization: Basic dTpwdw==\r\nProxy-Authorization: Basic dTpwIHc=\r\n"),
          Head("http://v.example/c", "v.example",
               "Authorization: Basic dTpwdw==\r\nProxy-Authorization: Basic dTpwIHc=\r\nCookie: s=1\r\n")},
         1},
        {"a counted body cut short by the close fails; the next Get connects anew",
         {{Read(), Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"), Close()}, {Read(), Send(kOk2), Hold()}},
         {{{}, "http://127.0.0.1:{port}/a", "ENetConnClosedGracefully: Connection Closed Gracefully."},
          {{}, "http://127.0.0.1:{port}/b", "body:hi"}},
         {Head("/a", kOrigin), Head("/b", kOrigin)},
         2},
    };
}

TEST(ProxyWire, ProxyAndCredentialTranscripts) { RunSteppedCases(ProxyCases()); }

TEST(ProxyWire, SwitchingBetweenProxiesAndDirectClosesTheOldConnection) {
    TestServer proxyA({{Read(), Send(kOk2), Read(), Send(kOk2), Hold()}, {Read(), Send(kOk2), Hold()}});
    TestServer proxyB({{Read(), Send(kOk2), Hold()}});
    TestServer origin({{Read(), Send(kOk2), Hold()}});
    net::TNetHTTP client;
    const std::string originUrl = origin.Url("/ver/get.php?t=1");
    const std::string originHost = "127.0.0.1:" + std::to_string(origin.Port());

    ViaProxy(client, proxyA.Port());
    EXPECT_EQ(Outcome(client, originUrl), "body:hi");
    EXPECT_EQ(Outcome(client, originUrl), "body:hi");
    EXPECT_EQ(client.ConnectedPort(), proxyA.Port());

    ViaProxy(client, proxyB.Port());
    EXPECT_EQ(Outcome(client, originUrl), "body:hi");
    EXPECT_EQ(client.ConnectedPort(), proxyB.Port());

    client.ProxyParams.SetProxyServer("");
    EXPECT_EQ(Outcome(client, originUrl), "body:hi");
    EXPECT_EQ(client.ConnectedPort(), origin.Port());

    ViaProxy(client, proxyA.Port());
    EXPECT_EQ(Outcome(client, originUrl), "body:hi");

    // Each switch closed the connection before the next one opened: the
    // servers' scripts ended while the client still lives.
    EXPECT_TRUE(proxyB.WaitDone());
    EXPECT_TRUE(origin.WaitDone());
    const std::string viaProxy = Head(originUrl, originHost);
    EXPECT_EQ(proxyA.Requests(), (std::vector<std::string>{viaProxy, viaProxy, viaProxy}));
    EXPECT_EQ(proxyB.Requests(), std::vector<std::string>{viaProxy});
    EXPECT_EQ(origin.Requests(), std::vector<std::string>{Head("/ver/get.php?t=1", originHost)});
    EXPECT_EQ(proxyA.Accepted(), 2);
}

TEST(ProxyWire, HandlerCredentialsAreKeptInTheProxySettings) {
    TestServer proxy({{Read(), Send(k407Basic), Read(), Send(kOk2), Hold()}});
    net::TNetHTTP client;
    ProxyWithHandler()(client, proxy.Port());
    EXPECT_EQ(Outcome(client, "http://v.example/"), "body:hi");
    EXPECT_EQ(client.ProxyParams.ProxyUsername, "alice");
    EXPECT_EQ(client.ProxyParams.ProxyPassword, "s3cret");
    EXPECT_EQ(client.AuthProxyRetries(), 1);
}

}  // namespace

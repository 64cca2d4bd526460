// Result buffers: the host's linked lists of typed values (xdata, filters, system variables).
#pragma once
#include <cstdint>

typedef double ads_real;
typedef ads_real ads_point[3];
typedef int64_t ads_name[2];
typedef ads_real ads_matrix[4][4];

// Result and value type codes.
enum {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDOTE = 5018,
  RTNIL = 5019,
  RTDXF0 = 5020,
  RTT = 5021,
  RTRESBUF = 5023,
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
};

struct ads_binary {
  int16_t clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  int16_t rint;
  char* rstring;
  int32_t rlong;
  int64_t mnLongPtr;
  ads_name rlname;
  ads_binary rbinary;
};

struct resbuf {
  resbuf* rbnext;
  int16_t restype;
  ads_u_val resval;
};

// What a type code or DXF group code carries.
enum class KesValueKind { kNone, kString, kPoint, kReal, kShort, kLong, kName, kBinary, kHandle };
KesValueKind kesValueKindOf(int code);

// A new zeroed buffer of the given type.
resbuf* acutNewRb(int type);
// Frees a whole chain, strings and binary chunks included.
int acutRelRb(resbuf* rb);
// Builds a chain from (type, value) pairs ending with 0. Values: RTSTR and string group codes a
// const char*; RTSHORT and short codes an int; RTLONG and long codes an int32_t; RTREAL and real
// codes a double; RTPOINT, RT3DPOINT and point codes a const double*; RTENAME an int64_t*;
// RTLB, RTLE, RTDOTE, RTNIL, RTT and RTNONE no value.
resbuf* acutBuildList(int rtype, ...);
// A deep copy of a chain.
resbuf* kesCopyRbChain(const resbuf* rb);
// True when two chains hold the same types and values.
bool kesRbChainsEqual(const resbuf* a, const resbuf* b);
// Sets a string value (copied) on a buffer, freeing the old one.
void kesRbSetString(resbuf* rb, const char* text);

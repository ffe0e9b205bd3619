#pragma once
// Moving to the next station: the station after the open one opened, its begin readings
// carried over from the end readings taken.
namespace ravo {

struct Session;

// What moving to the next station carried over from the station closed.
struct CarriedOver {
  bool endBlank = false;  // its end blank is the next station's begin blank
  bool copros = false;    // a copro read at its end is the next station's begin copro
};

// Opens the station after the open one, or the one typed in the Proc # field; the end readings
// taken become the next station's begin readings. Nothing is carried when the field holds no
// number: the station open stays open.
CarriedOver NextStation(Session& s);

}  // namespace ravo

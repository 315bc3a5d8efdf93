// Home: the own studio's dashboard and its lead channels. Other areas import from here only.
export { HomeArea } from "./components/home_area";

// Home: the own studio's dashboard and its lead channels. Other areas import from here only.
export { HomeDashboard, type HomeDashboardProps } from "./components/home_dashboard";
export { HomeArea, type HomeAreaProps } from "./components/home_area";

// The bare page's Module, outside the page as the server's policy wants scripts.
var Module = { canvas: document.getElementById("canvas") };

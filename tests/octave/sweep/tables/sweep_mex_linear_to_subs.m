function t = sweep_mex_linear_to_subs ()
  % [rows, cols] = mex_linear_to_subs (pq, ind), ind double, single or int32
  t.inputs = {'pq', 'ind'};
  t.forms = {{[3 4], [1 3 4 12]}
             {[3 4], int32([1 2; 13 -5])}
             {int32([2 2]), single([2.7; 0; 4])}};
  t.outputs = 2;
  t.extra = {
    'p 0',                           {[0 4], [1 2]}
    'p -1',                          {[-1 4], [1 2]}
    'p 0.5',                         {[0.5 4], [1 2]}
    'p NaN',                         {[NaN 4], [1 2]}
    'p Inf',                         {[Inf 4], [1 2]}
    'p 2^31',                        {[2^31 4], [1 2]}
    'p 2^31 - 1',                    {[2^31-1 1], [1 2^31-1]}
    'pq three elements',             {[3 4 5], [1 2]}
    'pq one element',                {3, [1 2]}
    'pq sparse',                     {sparse([3 4]), [1 2]}
    'ind 2^31 + 1, p 1',             {[1 1], 2^31 + 1}
    'ind 2^31, p 1',                 {[1 1], 2^31}
    'ind -2^31 + 1, p 1',            {[1 1], -2^31 + 1}
    'ind -2^31, p 1',                {[1 1], -2^31}
    'ind NaN',                       {[3 4], [1 NaN]}
    'ind Inf',                       {[3 4], [Inf 1]}
    'ind int32 intmin',              {[3 4], int32([1 -2^31])}
    'ind int32 intmax, p 1',         {[1 1], intmax('int32')}
    'ind single 2^31',               {[3 4], single(2^31)}
    'ind single 3e38',               {[3 4], single(3e38)}
    'ind 3-D int32',                 {[3 4], int32(reshape(1:8, 2, 2, 2))}
    'ind 0 x 2^40',                  {[3 4], zeros(0, 2^40)}
    'ind sparse',                    {[3 4], sparse([1 2])}
    'ind uint8',                     {[3 4], uint8([1 2])}
    'ind 600000 values, on threads', {[3 4], 1:600000}
    'ind NaN after 500000 values, on threads', {[3 4], [1:500000 NaN 1:99999]}
    'ind int32 intmin at the end, on threads', {[1 1], int32([1:599999 -2^31])}
  };
end
